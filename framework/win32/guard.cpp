#include "framework/win32/guard.h"

#include "framework/portable/exceptions.h"
#include "framework/win32/message_box.h"

#include <new>

namespace {

// A fixed text: there may be no memory left to build one.
void ReportOutOfMemory(HWND owner) {
    ShowMessageBox(owner, kOutOfMemoryText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}

}  // namespace

void ReportCurrentException(HWND owner) noexcept {
    const HWND root = owner && ::IsWindow(owner) ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    try {
        try {
            throw;
        } catch (const CMemoryException&) {
            ReportOutOfMemory(root);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(root);
        } catch (const CException& e) {
            ShowMessageBox(root, e.GetErrorMessage(), AfxGetAppName(), MB_OK | MB_ICONSTOP);
        } catch (...) {
            ShowMessageBox(root, "An unexpected error occurred.", AfxGetAppName(), MB_OK | MB_ICONSTOP);
        }
    } catch (...) {
        ReportOutOfMemory(root);  // building the text of the report ran out of memory
    }
}
