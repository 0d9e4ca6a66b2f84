/*
 * Runs an action and turns whatever it throws into a message box and a false result, so the caller
 * can return normally.
 */
#include "framework/guard.h"

#include "framework/exceptions.h"
#include "framework/message_box.h"

#include <new>

namespace {

void ReportOutOfMemory(HWND owner) {
    ShowMessageBox(owner, CMemoryException().GetErrorMessage(), AfxGetAppName(),
                   MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}

}  // namespace

bool RunGuarded(HWND owner, const std::function<void()>& action) {
    // The top-level window is found before the action runs, because the action may destroy
    // `owner`; with no valid window the box has no owner.
    const HWND root = owner && ::IsWindow(owner) ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    try {
        action();
        return true;
    } catch (const CMemoryException&) {
        ReportOutOfMemory(root);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(root);
    } catch (const CException& e) {
        ShowMessageBox(root, e.GetErrorMessage(), AfxGetAppName(), MB_OK | MB_ICONSTOP);
    } catch (...) {
        ShowMessageBox(root, "An unexpected error occurred.", AfxGetAppName(), MB_OK | MB_ICONSTOP);
    }
    return false;
}
