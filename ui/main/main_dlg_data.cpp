// The data the main window takes in and gives out, all of it through the
// text formats (formats/) and storage's one door: the clipboard in the forms
// spreadsheets and word processors take (Ctrl+C and Ctrl+V in the list, and
// the list's menu), the group exported through the system's save dialog, a
// file imported as a new group (the open dialog, or a file dropped on the
// window), and the page to print, opened in the browser.
#include "ui/main/main_dlg.h"

#include "formats/clipboard_table.h"
#include "formats/text_guess.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file_names.h"
#include "framework/win32/clipboard.h"
#include "framework/win32/drop_files.h"
#include "framework/win32/file_dialog.h"
#include "res/resource.h"
#include "storage/group_files.h"
#include "ui/controls/link_open.h"
#include "ui/records/text_words.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kNoGroupText[] =
    "Группа не открыта. Сначала создайте группу: нажмите «Группы...», затем «Добавить».";
constexpr char kGroupNotLoadedText[] =
    "Группа не загружена: её файл не удалось прочитать целиком. Выгрузить из неё нечего.";
constexpr char kClipboardBusyText[] = "Буфер обмена сейчас занят другой программой. Попробуйте ещё раз.";
constexpr char kNoTextToPasteText[] =
    "В буфере обмена нет текста. Скопируйте строки таблицы (например, в электронной таблице) и вставьте их снова.";
constexpr char kNoRowsToPasteText[] = "В буфере обмена нет ни одной строки таблицы: вставлять нечего.";
constexpr char kNothingPastedText[] = " Ничего не вставлено.";
constexpr char kPasteUnreadText[] = "Текст в буфере обмена не читается как таблица: ";
constexpr char kExportTitle[] = "Экспорт группы";
constexpr char kImportTitle[] = "Выберите файл для импорта";
constexpr char kExportOverFolderFileText[] =
    "Этот файл — файл папки данных Tolvek (файл группы, список групп или служебный файл программы), или сама "
    "программа. Экспорт не записывается поверх него: выберите другое имя или другую папку. Ничего не записано.";
constexpr char kReplaceFileText[] = "Файл «%s» уже есть. Заменить его?";
constexpr char kReplaceFileCaption[] = "Экспорт группы";
constexpr char kExportWithoutPropertiesText[] =
    "У группы нет свойств, а у её записей нет значений: в CSV такая группа не записывается. Выберите JSON. Ничего не "
    "записано.";
constexpr char kImportFolderFileText[] =
    "Этот файл — файл папки данных Tolvek (файл группы, список групп или служебный файл программы), а не таблица. "
    "Группа не создана.";
constexpr char kImportTooLargeText[] = "Файл «%s» слишком велик для группы. Группа не создана.";
constexpr char kImportUnreadStart[] = "Файл «%s» не читается как таблица: ";
constexpr char kImportUnreadableStart[] = "Файл «%s» не удалось прочитать: ";
constexpr char kImportUnreadEnd[] = ". Группа не создана.";
constexpr char kMostlyUtf8Text[] =
    "Файл «%1» записан в UTF-8, но не весь: %2.\nПрочитать его как текст в кодировке Windows-1251?";
constexpr char kMostlyUtf8Caption[] = "Импорт файла";
constexpr char kPrintFolderIsDataText[] =
    "Папка для временных файлов — это папка данных Tolvek; страница для печати в неё не записывается.";
constexpr char kPrintNotOpenedText[] =
    "Страница для печати записана в файл\n%s\nно открыть её в браузере не удалось (код %d). Откройте этот файл в "
    "браузере сами и напечатайте его.";

// The most an imported file may hold: more than any group's values take.
constexpr uint64_t kImportLimit = 512u << 20;
// The folder of the pages to print, inside the system's folder for temporary files.
constexpr char kPrintFolderName[] = "Tolvek";

// How the export writes each kind of file its dialog offers, in the
// dialog's order: the first is what a double click opens right in the
// spreadsheet programs of a Russian Windows (the system's list separator
// there is the semicolon, and its ANSI code page 1251, which every value of
// a group is already); the second travels to other systems and programs.
struct ExportKind {
    TextFormat format;
    TextEncoding encoding;
    char delimiter;
    bool bom;
};
constexpr ExportKind kExportKinds[] = {
    {TextFormat::csv, TextEncoding::cp1251, ';', false},
    {TextFormat::csv, TextEncoding::utf8, ',', true},
    {TextFormat::json, TextEncoding::utf8, ',', false},
    {TextFormat::html, TextEncoding::utf8, ',', false},
};
constexpr char kExportFilter[] =
    "CSV для электронных таблиц: точка с запятой, Windows-1251 (*.csv)|*.csv|CSV UTF-8: запятая (*.csv)|*.csv|"
    "JSON (*.json)|*.json|Страница HTML (*.htm)|*.htm;*.html|";
constexpr char kImportFilter[] =
    "Таблицы: CSV, текст, JSON (*.csv; *.txt; *.tsv; *.json)|*.csv;*.txt;*.tsv;*.json|Все файлы (*.*)|*.*|";

// The file name's extension, lower case, without its dot ("" for none).
CString ExtensionOf(const char* path) {
    const char* name = path + FolderLength(path);
    const char* dot = std::strrchr(name, '.');
    CString extension = dot ? dot + 1 : "";
    for (char* c = extension.GetBuffer(extension.GetLength()); *c; ++c)
        *c = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    extension.ReleaseBuffer();
    return extension;
}

// The kind chosen in the dialog; a name typed with the extension of another
// kind offered takes that kind ("friends.json" is JSON whatever was chosen).
const ExportKind& ExportKindOf(const char* path, int filterIndex) {
    const CString extension = ExtensionOf(path);
    const ExportKind& chosen = kExportKinds[filterIndex >= 1 && filterIndex <= 4 ? filterIndex - 1 : 0];
    if (extension == "json")
        return kExportKinds[2];
    if (extension == "htm" || extension == "html")
        return kExportKinds[3];
    if (extension == "csv" && chosen.format != TextFormat::csv)
        return kExportKinds[0];
    return chosen;
}

// Why a file could not be read, in words.
const char* ReadFaultWords(int cause) {
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return "его нет";
    case CFileException::accessDenied:
        return "доступ к нему запрещён";
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return "его держит открытым другая программа";
    default:
        return "ошибка чтения";
    }
}

// The name a file gives its group: its own, without the folder and the extension.
CString GroupNameOfFile(const char* path) {
    const char* name = path + FolderLength(path);
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name ? CString(name, static_cast<int>(dot - name)) : CString(name);
}

// `format` with one "%s" in it, given its text.
CString Say(const char* format, const char* text) {
    CString words = format;
    words.Replace("%s", text);
    return words;
}

// An imported group's file is written with the widths its table came with.
class ImportedGroupView : public GroupFileView {
public:
    explicit ImportedGroupView(const CRecordStore& store) : m_store(store) {}
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return m_store.m_columnWidths[column]; }

private:
    const CRecordStore& m_store;
};

}  // namespace

const char* CMainDlg::WhyNothingToGiveOut() {
    if (!m_store.Groups().Holds(m_store.m_currentGroup))
        return kNoGroupText;
    return m_loadIncomplete ? kGroupNotLoadedText : nullptr;
}

std::vector<int> CMainDlg::ShownRows() const {
    std::vector<int> rows(static_cast<size_t>(m_views.ShownCount()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = m_views.RecordAt(static_cast<int>(i));
    return rows;
}

BOOL CMainDlg::ListDataKey(const MSG& message) {
    if (message.hwnd != m_recordList.GetSafeHwnd())
        return FALSE;
    if (m_ctrlC.Is(message)) {
        if (message.message == WM_KEYDOWN)
            OnCopyRecord();
        return TRUE;
    }
    if (m_ctrlV.Is(message)) {
        if (message.message == WM_KEYDOWN)
            OnPasteRecords();
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// The clipboard

void CMainDlg::PutOnClipboard(const ClipboardTable& text) {
    CClipboard clipboard(m_hWnd);
    if (!clipboard.IsOpen() || !clipboard.Empty()) {
        MessageBox(kClipboardBusyText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    clipboard.SetData(CF_UNICODETEXT, text.unicode + std::string(2, '\0'));
    clipboard.SetData(CF_TEXT, text.ansi + std::string(1, '\0'));
    if (!text.html.empty())
        clipboard.SetData(CClipboard::HtmlFormat(), HtmlClipboardText(text.html) + std::string(1, '\0'));
}

// One tab-separated line, as a spreadsheet copies one row.
void CMainDlg::OnCopyRecord() {
    const int row = m_views.CurrentRecord();
    if (row < 0 || m_store.m_propertyCount == 0)
        return;  // nothing to copy
    const int rows[] = {row};
    PutOnClipboard(ClipboardTextOf({m_store.Table(), rows}, false, false));
}

// The header and what the list shows, in its order: as text and as a table.
void CMainDlg::OnCopyShownRecords() {
    if (m_store.m_propertyCount == 0)
        return;
    const std::vector<int> rows = ShownRows();
    PutOnClipboard(ClipboardTextOf({m_store.Table(), rows}, true, true));
}

// The rows a spreadsheet put on the clipboard, added at the end as one change.
void CMainDlg::OnPasteRecords() {
    if (const char* why = WhyNoWorkIsKept()) {
        ShowWhetherWorkIsKept();
        MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string text;
    {
        CClipboard clipboard(m_hWnd);
        if (!clipboard.IsOpen()) {
            MessageBox(kClipboardBusyText, nullptr, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!clipboard.GetData(CF_UNICODETEXT, text)) {
            MessageBox(kNoTextToPasteText, nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    const PropertyTable table = m_store.Table();
    PastedRows rows;
    PasteRefusal refusal;
    try {
        refusal = ReadPastedRows(text, table, rows);
    } catch (const TextError& e) {
        MessageBox(CString(kPasteUnreadText) + DescribeTextFault(e) + "." + kNothingPastedText, nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string columns = std::to_string(rows.columns), properties = std::to_string(table.PropertyCount());
    switch (refusal) {
    case PasteRefusal::noRows:
        MessageBox(kNoRowsToPasteText, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    case PasteRefusal::tooManyColumns:
        MessageBox(CString("В скопированной таблице столбцов: ") + columns.c_str() + ", а свойств у группы: " +
                       properties.c_str() +
                       ". Столбец вставляется в свойство на том же месте, поэтому столбцов не может быть больше, "
                       "чем свойств." + kNothingPastedText,
                   nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    case PasteRefusal::tooManyRecords: {
        const std::string records = rows.records > MAX_RECORDS ? "больше 5000" : std::to_string(rows.records);
        MessageBox(CString("Вставка добавила бы записей: ") + records.c_str() + ", к тем " +
                       std::to_string(table.RecordCount()).c_str() +
                       ", что уже есть в группе, а в группе может быть не больше 5000 записей." + kNothingPastedText,
                   nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    case PasteRefusal::none:
        break;
    }
    m_edits.Make(Change::InsertRecords(table.RecordCount(), rows.records, std::move(rows.values)));
}

// ---------------------------------------------------------------------------
// Export

// The whole group in its own order, written by the same writers as
// tolvek-data export, through the safe save, never over a file of the folder.
void CMainDlg::OnExportGroup() {
    if (const char* why = WhyNothingToGiveOut()) {
        MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString group = m_store.m_groups[m_store.m_currentGroup];
    const CString documents = UserDocumentsFolder();
    CFileDialog dialog(FALSE, "csv", group, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, kExportFilter, this);
    dialog.m_ofn.lpstrTitle = kExportTitle;
    dialog.m_ofn.lpstrInitialDir = documents.IsEmpty() ? nullptr : documents.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (IsFolderFile(path)) {
        MessageBox(kExportOverFolderFileText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (FileExists(path) &&
        MessageBox(Say(kReplaceFileText, path), kReplaceFileCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const ExportKind& kind = ExportKindOf(path, dialog.GetFilterIndex());
    WriteOptions options;
    options.format = kind.format;
    options.encoding = kind.encoding;
    options.delimiter = kind.delimiter;
    options.bom = kind.bom;
    options.title = group;
    int32_t widths[MAX_PROPERTIES];
    for (int c = 0; c < m_store.m_propertyCount; ++c)
        widths[c] = ColumnWidth(c);  // as a save would write them
    const std::vector<int> rows = AllRows(m_store.Table());
    bool saved = false;
    try {
        saved = SaveOutsideFolder(path, [&](CFile& file) {
            WriteTable({m_store.Table(), rows, widths}, options, [&file](std::string_view piece) {
                file.Write(piece.data(), static_cast<unsigned>(piece.size()));
            });
        });
    } catch (const TextError&) {
        MessageBox(kExportWithoutPropertiesText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!saved)
        MessageBox(kExportOverFolderFileText, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------
// Import

void CMainDlg::OnImportFile() {
    const CString documents = UserDocumentsFolder();
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       kImportFilter, this);
    dialog.m_ofn.lpstrTitle = kImportTitle;
    dialog.m_ofn.lpstrInitialDir = documents.IsEmpty() ? nullptr : documents.GetString();
    if (dialog.DoModal() == IDOK)
        ImportFile(dialog.GetPathName());
}

// Each file dropped, one after another, as if chosen in the open dialog.
void CMainDlg::OnDropFiles(HDROP drop) {
    std::vector<CString> paths;
    {
        const CDropFiles files(drop);
        for (UINT i = 0; i < files.Count(); ++i)
            paths.push_back(files.PathOf(i));
    }
    for (const CString& path : paths)
        ImportFile(path);
}

void CMainDlg::ImportFile(const CString& path) {
    TextGuess guess;
    TextFormat format;
    if (!ReadImportedFile(path, guess, format))
        return;
    ImportPreview preview;
    preview.file = path;
    preview.name = GroupNameOfFile(path);
    preview.encoding = DescribeEncodingGuess(guess);
    if (format == TextFormat::csv)
        preview.delimiter = DescribeDelimiterGuess(guess);
    preview.table = m_imported.get();
    // With no group open, the open index names no group yet, and will name the new one.
    const bool groupOpen = m_store.Groups().Holds(m_store.m_currentGroup);
    CImportDlg dialog(this, *this, preview);
    const INT_PTR result = dialog.DoModal();
    m_imported.reset();
    if (result != IDOK)
        return;
    const int added = FindGroup(m_store.Groups(), dialog.AddedName());
    if (groupOpen) {
        OpenGroup(added);  // the open group saved first, as a switch saves it
        return;
    }
    // Nothing open to save: a switch would write the empty store over the new group's file.
    m_store.m_currentGroup = added;
    m_views.ShowOpenGroup();
    LoadGroup(added);
    ShowWhetherWorkIsKept();
}

bool CMainDlg::ReadImportedFile(const CString& path, TextGuess& guess, TextFormat& format) {
    std::string bytes;
    OutsideRead read;
    try {
        read = ReadOutsideFolder(path, bytes, kImportLimit);
    } catch (const CFileException& e) {
        const char* why = KindOfFile(path) == FileKind::folder ? "это папка, а не файл" : ReadFaultWords(e.m_cause);
        MessageBox(Say(kImportUnreadableStart, path) + why + kImportUnreadEnd, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (read != OutsideRead::read) {
        MessageBox(read == OutsideRead::folderFile ? CString(kImportFolderFileText) : Say(kImportTooLargeText, path),
                   nullptr, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    ReadOptions options;
    options.format = format = ExtensionOf(path) == "json" ? TextFormat::json : TextFormat::csv;
    options.delimiter = 0;  // found from the text
    PreparedText prepared;
    for (EncodingAsked encoding = EncodingAsked::guess;;) {
        m_imported = std::make_unique<CRecordStore>();
        try {
            PrepareText(bytes, options, encoding, prepared);
            ReadPrepared(prepared, m_imported->Table(), m_imported->m_columnWidths);
            guess = prepared.guess;
            return true;
        } catch (const TextError& e) {
            m_imported.reset();
            // A text that is UTF-8 but for a few bytes: the person may still read it as code page 1251.
            if (e.GetFault() == TextError::Fault::mostlyUtf8 && encoding == EncodingAsked::guess) {
                CString question = kMostlyUtf8Text;
                question.Replace("%1", path);
                question.Replace("%2", DescribeTextFault(e));
                if (MessageBox(question, kMostlyUtf8Caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
                    return false;
                encoding = EncodingAsked::cp1251;
                continue;
            }
            MessageBox(Say(kImportUnreadStart, path) + DescribeTextFault(e) + kImportUnreadEnd, nullptr,
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
}

// The group manager's one order: the list first, then the file.
AddOutcome CMainDlg::AddImportedGroup(const CString& name) {
    ImportedGroupView view(*m_imported);
    const AddOutcome outcome =
        AddGroupFromStore(m_store.Groups(), m_store.m_currentGroup, m_groupList, name, *m_imported, view);
    if (outcome.result == AddGroupResult::added)
        GroupsChanged();
    return outcome;
}

// ---------------------------------------------------------------------------
// The page to print

// What the list shows, in its order, as the tool's HTML page, written to a
// folder of the system's temporary files and opened as the link label opens
// its address: the browser shows it and prints it.
void CMainDlg::OnPrintPage() {
    if (const char* why = WhyNothingToGiveOut()) {
        MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof temp, temp);
    CString folder = CString(temp, length > 0 && length < sizeof temp ? static_cast<int>(length) : 0) +
                     kPrintFolderName;
    ::CreateDirectoryA(folder, nullptr);  // there already, from an earlier page
    if (IsSameFile(folder, ".")) {
        MessageBox(kPrintFolderIsDataText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString group = m_store.m_groups[m_store.m_currentGroup];
    const CString path = folder + "\\" + group + ".htm";
    WriteOptions options;
    options.format = TextFormat::html;
    options.title = group;
    const std::vector<int> rows = ShownRows();
    const std::string page = WriteTable({m_store.Table(), rows}, options);
    if (!SaveOutsideFolder(path, [&](CFile& file) { file.Write(page.data(), static_cast<unsigned>(page.size())); })) {
        MessageBox(kPrintFolderIsDataText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (std::find(m_printPages.paths.begin(), m_printPages.paths.end(), path) == m_printPages.paths.end())
        m_printPages.paths.push_back(path);
    const INT_PTR opened = OpenAddressWith(HKEY_CLASSES_ROOT, path, SW_SHOW);
    if (opened <= 32) {
        CString text = Say(kPrintNotOpenedText, path);
        text.Replace("%d", std::to_string(static_cast<long long>(opened)).c_str());
        MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
}

CMainDlg::PrintPages::~PrintPages() {
    for (const CString& path : paths)
        RemoveFile(path);
}
