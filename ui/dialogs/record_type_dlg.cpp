/*
 * Edits the open group's properties through a list box and a name edit. Each action sends a Change
 * to GroupEdits first and touches the list box only when Make accepts it, then reads the names
 * back from m_table. List box entry i stands for property i throughout, so the box must keep
 * insertion order and every change of the table must be repeated in it. m_selectedProperty carries
 * the choice between handlers, because it has to survive moments when the box has no highlight.
 */
#include "ui/dialogs/record_type_dlg.h"

#include "core/changes.h"
#include "res/resource.h"
#include "ui/records/group_edits.h"

#include <algorithm>

namespace {

constexpr char kDeleteQuestionStart[] = "Вы уверены что хотите удалить свойство записи '";
constexpr char kDeleteQuestionEnd[] = "'?При удалении данного свойства будет удалено это свойство у каждой записи.";
// The limit is spelled out in the text and has to change together with the real one.
constexpr char kPropertiesFullText[] = "В группе уже 30 свойств. Чтобы добавить новое, удалите одно из них.";

}  // namespace

CRecordType::CRecordType(CWnd* parent, const PropertyTable& table, GroupEdits& edits)
    : CDialog(IDD_RECORD_TYPE, parent), m_table(table), m_edits(edits) {}

const MessageMap* CRecordType::GetMessageMap() const {
    using Table = MessageTable<CRecordType>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForCommand<&CRecordType::OnAddProperty>(IDC_ADD_PROPERTY, BN_CLICKED),
        Table::ForCommand<&CRecordType::OnDeleteProperty>(IDC_DELETE_PROPERTY, BN_CLICKED),
        Table::ForCommand<&CRecordType::OnMovePropertyUp>(IDC_PROPERTY_UP, BN_CLICKED),
        Table::ForCommand<&CRecordType::OnMovePropertyDown>(IDC_PROPERTY_DOWN, BN_CLICKED),
        Table::ForCommand<&CRecordType::OnChangePropertyName>(IDC_PROPERTY_NAME, EN_CHANGE),
        Table::ForCommand<&CRecordType::OnSelChangePropertyList>(IDC_PROPERTY_LIST, LBN_SELCHANGE),
        Table::ForCommand<&CRecordType::OnKillFocusPropertyName>(IDC_PROPERTY_NAME, EN_KILLFOCUS),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

void CRecordType::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_PROPERTY_LIST, m_propertyListBox);
    DDX_Text(pDX, IDC_PROPERTY_NAME, m_propertyName);
}

// No entry is highlighted at first, but the buttons and the edit act on
// property 0 until another is picked.
BOOL CRecordType::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    for (int i = 0; m_table.InUse(i); ++i)
        m_propertyListBox.AddString(m_table.properties[i].name);
    if (m_table.InUse(0)) {
        m_propertyName = m_table.properties[0].name;
        UpdateData(FALSE);
    }
    return TRUE;
}

void CRecordType::OnSelChangePropertyList() {
    // GetCurSel gives -1 when nothing is selected. The index is stored before the edit is filled,
    // so that a change notification from the edit is compared with the newly chosen property, not
    // the previous one.
    m_selectedProperty = m_propertyListBox.GetCurSel();
    if (m_table.InUse(m_selectedProperty)) {
        m_propertyName = m_table.properties[m_selectedProperty].name;
        UpdateData(FALSE);
    }
}

void CRecordType::OnChangePropertyName() {
    UpdateData(TRUE);
    // Text that already equals the property's name stops here, so filling the edit from the list
    // makes no change of its own.
    if (!m_table.InUse(m_selectedProperty) || m_table.properties[m_selectedProperty].name == m_propertyName ||
        !m_edits.Make(Change::RenameProperty(m_selectedProperty, m_propertyName)))
        return;
    // Rewriting the entry takes its string out of the box, which drops the highlight; hence the
    // SetCurSel that follows.
    ShowEntries(m_selectedProperty, m_selectedProperty);
    m_propertyListBox.SetCurSel(m_selectedProperty);  // the highlight stays on the property being typed
}

// Only copies the edit's text into m_propertyName; the rename itself was made while typing.
void CRecordType::OnKillFocusPropertyName() { UpdateData(TRUE); }

void CRecordType::OnAddProperty() {
    // The count before the add is the index of the new property: with 4 properties (0 to 3) the
    // new one is number 4.
    const int n = m_table.PropertyCount();
    if (!m_edits.Make(NewProperty(m_table))) {
        MessageBox(kPropertiesFullText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_propertyListBox.AddString(m_table.properties[n].name);
    ChooseProperty(n);
}

void CRecordType::OnMovePropertyUp() {
    // Property 0 has no place above it.
    if (m_selectedProperty >= 1 && m_table.InUse(m_selectedProperty))
        MoveChosenProperty(m_selectedProperty - 1);
}

void CRecordType::OnMovePropertyDown() {
    // The first test matters when the index is -1: -1 + 1 is 0, which may well be in use, and the
    // move would start from no property at all.
    if (m_selectedProperty >= 0 && m_table.InUse(m_selectedProperty + 1))
        MoveChosenProperty(m_selectedProperty + 1);
}

// The edit keeps its text: the moved property's name.
void CRecordType::MoveChosenProperty(int to) {
    // An exchange is named by the upper of its two places: moving 3 up to 2 and moving 2 down to 3
    // both give 2.
    const int first = std::min(m_selectedProperty, to);
    if (!m_edits.Make(Change::ExchangeProperties(first)))
        return;
    ShowEntries(first, first + 1);
    // SetCurSel sends no LBN_SELCHANGE, so m_selectedProperty has to be set by hand.
    m_propertyListBox.SetCurSel(to);
    m_selectedProperty = to;
}

// The property that moves into the deleted place is chosen next (the one
// before it when the last was deleted).
void CRecordType::OnDeleteProperty() {
    const int k = m_selectedProperty;
    if (!m_table.InUse(k))
        return;
    // The question needs the name while the property still exists.
    const CString question = kDeleteQuestionStart + m_table.properties[k].name + kDeleteQuestionEnd;
    if (MessageBox(question, nullptr, MB_YESNO) != IDYES)
        return;
    if (!m_edits.Make(Change::DeleteProperty(k)))
        return;
    m_propertyListBox.DeleteString(k);
    // PropertyCount is already the reduced count. Of 5 properties, deleting number 1 gives min(1,
    // 3) = 1, the one that moved up; deleting number 4 gives min(4, 3) = 3, the new last. Deleting
    // the only one gives min(0, -1) = -1, no property.
    ChooseProperty(std::min(k, m_table.PropertyCount() - 1));
}

void CRecordType::ChooseProperty(int index) {
    if (m_table.InUse(index)) {
        m_propertyListBox.SetCurSel(index);
        m_selectedProperty = index;
        m_propertyName = m_table.properties[index].name;
    } else {
        m_propertyListBox.SetCurSel(-1);
        // Back to 0 rather than -1, so that the handlers act on the first property once there is
        // one.
        m_selectedProperty = 0;
        m_propertyName.Empty();
    }
    UpdateData(FALSE);
}

// With redraw off, the list box is drawn once: each string taken out and put
// back with redraw on draws the box again.
void CRecordType::ShowEntries(int first, int last) {
    m_propertyListBox.SetRedraw(FALSE);
    for (int index = first; index <= last; ++index) {
        // Taking out and putting back at the same index leaves all other entries in their places.
        m_propertyListBox.DeleteString(index);
        m_propertyListBox.InsertString(index, m_table.properties[index].name);
    }
    m_propertyListBox.SetRedraw(TRUE);
    // Changes made while redraw was off are not painted by themselves; this asks for the one
    // repaint.
    m_propertyListBox.InvalidateRect(nullptr);
}
