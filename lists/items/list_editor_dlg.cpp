/*
 * Runs the organiser dialog of a named-item list: new, duplicate, properties, rename and delete.
 * The maps m_settings and m_pictures hold the data and the list box mirrors them, so each command
 * changes the maps and the box together and ends in AfterChange. Item objects are not kept: one
 * prototype is loaded from an item's settings string, edited and saved back to a string. Buttons,
 * double-clicks and the update pass go through CListEditorCommand to IsCommandEnabled and
 * ExecuteCommand. Derived dialogs set the texts, maps and item class before the dialog opens and
 * follow changes through the OnItem hooks.
 */
#include "lists/items/list_editor_dlg.h"

#include "lists/items/named_item.h"
#include "lists/items/named_item_steps.h"
#include "platform/base/object.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "ui/commands/command_object.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/text/char_case.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CListEditorDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CDocListEditorDlg, CListEditorDlg)
IMPLEMENT_DYNAMIC(CStandardListEditorDlg, CDocListEditorDlg)
IMPLEMENT_DYNAMIC(CRecordTypeListEditorDlg, CListEditorDlg)

namespace {

// The order matters to FitButtonsToCaptions, which takes the first of these buttons that exists as
// the measure for the whole column.
constexpr UINT kButtonIds[] = {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE,
                               IDC_LIST_EDITOR_RENAME, IDC_LIST_EDITOR_DELETE};

// A button of the organiser as a command: the update pass and the click ask the same test.
class CListEditorCommand : public CCommandObject {
public:
    // The command holds only the dialog and the id, so a temporary one is built for each click or
    // update.
    CListEditorCommand(CListEditorDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    BOOL IsEnabled() override { return m_pDialog->IsCommandEnabled(m_nID); }
    void Execute() override { m_pDialog->ExecuteCommand(m_nID); }
    CListEditorDlg* m_pDialog;
};

// The format's first "%s" replaced by the text ("%%" gives "%"): captions and labels whose
// texts come from the template or from a kind, never used as a printf format.
CString FillIn(const CString& format, const CString& text)
{
    CString out;
    BOOL filled = FALSE;
    for (int i = 0; i < format.GetLength(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.GetLength()) {
            const char next = format[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Only the first "%s" is filled: "Edit %s (%%)" with "Breeds" gives "Edit Breeds (%)".
            // A second "%s", or a "%" before any other character, is copied as it stands.
            if (next == 's' && !filled) {
                out += text;
                filled = TRUE;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

BOOL ContainsNoCase(const CStringArray& names, const char* name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (VlCompareNoCase(names[i], name) == 0)
            return TRUE;
    return FALSE;
}

// A button caption with the noun: before a final "...", else at the end.
CString WithNoun(const CString& caption, const CString& noun)
{
    // "&New..." with the noun "Template" becomes "&New Template...", and "&Delete" becomes
    // "&Delete Template".
    if (caption.GetLength() >= 3 && caption.Right(3) == "...")
        return caption.Left(caption.GetLength() - 3) + " " + noun + "...";
    return caption + " " + noun;
}

// A caption as it is drawn: an "&" marks the next letter and is not shown itself.
CString CaptionAsDrawn(const CString& caption)
{
    CString drawn;
    for (int i = 0; i < caption.GetLength(); ++i) {
        // Skipping one "&" and copying what follows also turns "&&" into a single "&". An "&" at
        // the very end has nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.GetLength())
            ++i;
        drawn += caption[i];
    }
    return drawn;
}

CRect ChildRect(CWnd& parent, CWnd& child)
{
    // GetWindowRect answers in screen coordinates, while MoveWindow on a child wants those of the
    // parent's client area.
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

} // namespace

CListEditorDlg::CListEditorDlg(CObject* context, UINT templateId, CWnd* parent, DWORD_PTR extra)
    : CMyDialog(templateId, parent), m_pContext(context), m_dwExtra(extra)
{
    // The id is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (UINT id : kButtonIds) {
        MapCommand(id, [this, id] {
            CListEditorCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CListEditorCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

CListEditorDlg::~CListEditorDlg() = default;

// This and the other OnItem hooks do nothing here. They run last in their command, when the maps,
// the list box and the selection already show the new state; a cancelled command does not call
// them.
void CListEditorDlg::OnItemDeleted(const char*)
{
}
void CListEditorDlg::OnItemDuplicated(const char*, const char*)
{
}
void CListEditorDlg::OnItemUpdated(const char*)
{
}
void CListEditorDlg::OnItemNameChanged(const char*, const char*)
{
}
void CListEditorDlg::OnItemAdded(const char*)
{
}
// Called just before the prototype loads an item's settings, with the name of that item. It runs
// for every row added while descriptions are shown, not only before an edit.
void CListEditorDlg::OnBeforeLoadItem(const char*)
{
}

void CListEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_EDITOR_LIST, m_list);
    // The list box is gone once the dialog has closed, so the chosen name is saved while it can
    // still be read.
    if (pDX->m_bSaveAndValidate)
        m_strSelectionOnExit = GetSelectedName();
}

BOOL CListEditorDlg::OnInitDialog()
{
    // Set before the base OnInitDialog, whose data exchange binds m_list to its control.
    m_list.m_bKeepRecords = !m_bPlainList;
    if (m_pItemClass) {
        CObject* made = m_pItemClass->CreateObject();
        auto* item = dynamic_cast<CNamedItem*>(made);
        if (item) {
            // The prototype is in place before the hook runs, so a derived dialog can set it up
            // there. Without one, New, Duplicate and Update stay disabled.
            m_pPrototype.reset(item);
            OnPrototypeCreated();
        } else {
            delete made;
        }
    }
    CMyDialog::OnInitDialog();

    if (m_pPrototype) {
        // A fresh prototype with an empty description means the kind has none. This must be
        // settled before the entries are added, because AddEntry collects descriptions only when
        // the flag is set.
        CString description;
        m_pPrototype->GetDescription(description);
        m_bHasDescriptionColumn = !description.IsEmpty();
    }
    CWnd* descriptionField = GetDlgItem(IDC_LIST_EDITOR_DESCRIPTION);
    // The label is found as the window just before the field, so the template must place it
    // directly ahead of the field. The list's own label is found the same way.
    CWnd* descriptionLabel = descriptionField ? descriptionField->GetNextWindow(GW_HWNDPREV) : nullptr;
    if (!m_bHasDescriptionColumn && descriptionField) {
        descriptionField->ShowWindow(SW_HIDE);
        if (descriptionLabel)
            descriptionLabel->ShowWindow(SW_HIDE);
    }

    CString caption = m_strCaptionFormat;
    // A caption format set by the derived dialog wins; otherwise the template's caption serves as
    // the format.
    if (caption.IsEmpty())
        GetWindowText(caption);
    SetDialogCaption(FillIn(caption, m_strPluralName));

    if (CWnd* label = m_list.GetNextWindow(GW_HWNDPREV)) {
        CString text;
        label->GetWindowText(text);
        label->SetWindowText(FillIn(text, LowerPlural()));
    }
    if (CWnd* note = GetDlgItem(IDC_LIST_EDITOR_NOTE)) {
        if (m_readOnlyNames.GetSize() == 0) {
            note->ShowWindow(SW_HIDE);
        } else {
            CString text;
            note->GetWindowText(text);
            note->SetWindowText(FillIn(text, LowerPlural()));
        }
    }
    if (m_bHasDescriptionColumn && descriptionLabel) {
        CString text;
        descriptionLabel->GetWindowText(text);
        descriptionLabel->SetWindowText(FillIn(text, LowerKind()));
    }
    if (!m_strButtonNoun.IsEmpty())
        for (UINT id : kButtonIds)
            if (CWnd* button = GetDlgItem(int(id))) {
                CString text;
                button->GetWindowText(text);
                button->SetWindowText(WithNoun(text, m_strButtonNoun));
            }
    // Comes after the nouns are added, since the widths are measured from the final captions.
    FitButtonsToCaptions();

    POSITION pos = m_settings.GetStartPosition();
    while (pos) {
        CString name, settings;
        m_settings.GetNextAssoc(pos, name, settings);
        AddEntry(name, settings, LookupPicture(name));
    }
    FitList();

    int selected = -1;
    // The wanted name must match exactly, letter case included. Otherwise the first entry is
    // selected, and an empty list keeps -1, no selection.
    if (!m_strInitialSelection.IsEmpty())
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (GetEntryName(i) == m_strInitialSelection) {
                selected = i;
                break;
            }
    if (selected < 0 && m_list.GetCount() > 0)
        selected = 0;
    SelectEntry(selected);

    m_list.SetFocus();
    UpdateControlsUI();
    UpdateCountText();
    ShowSelectedDescription();
    // FALSE tells the dialog manager that the focus has been set; with TRUE it would move the
    // focus to its own default control.
    return FALSE;
}

BOOL CListEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LIST_EDITOR_LIST) {
        switch (HIWORD(wParam)) {
        case LBN_SELCHANGE:
            ShowSelectedDescription();
            UpdateControlsUI();
            return TRUE;
        case LBN_DBLCLK: {
            // A double-click goes through the same command as the Update button and so obeys the
            // same test.
            CListEditorCommand command(this, IDC_LIST_EDITOR_UPDATE);
            RunCommand(command);
            return TRUE;
        }
        default:
            break;
        }
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- Entries ----------------------------------------------------------------------------

int CListEditorDlg::AddEntry(const char* name, const char* settings, LONG picture)
{
    // The star is for display only: a read-only "Cat" is shown as "Cat*" but stored in the maps as
    // "Cat". Code that needs the name must use GetEntryName, which takes the star off.
    CString text = name;
    if (m_bAllReadOnly || IsReadOnlyName(name))
        text += "*";
    if (m_bHasDescriptionColumn && m_pPrototype) {
        // This overwrites whatever the shared prototype held, so callers save an edited item to
        // its string before they add the row.
        OnBeforeLoadItem(name);
        m_pPrototype->LoadFromString(settings);
        CString description;
        m_pPrototype->GetDescription(description);
        m_descriptions.SetAt(name, description);
    }
    // Callers select the index returned here, as the box decides where the new row goes.
    const int at = m_list.AddItem(text, int(picture));
    UpdateCountText();
    return at;
}

CString CListEditorDlg::GetEntryName(int index) const
{
    if (index < 0 || index >= m_list.GetCount())
        return CString();
    CString text = m_list.GetText(index);
    if (!text.IsEmpty() && text[text.GetLength() - 1] == '*')
        text = text.Left(text.GetLength() - 1);
    return text;
}

CString CListEditorDlg::GetSelectedName() const
{
    return m_list.GetSafeHwnd() ? GetEntryName(m_list.GetCurSel()) : CString();
}

BOOL CListEditorDlg::NameExists(const char* name) const
{
    // Every key is compared without regard to case, so "cat" counts as taken when "Cat" is in the
    // list.
    POSITION pos = m_settings.GetStartPosition();
    while (pos) {
        CString key, settings;
        m_settings.GetNextAssoc(pos, key, settings);
        if (VlCompareNoCase(key, name) == 0)
            return TRUE;
    }
    return FALSE;
}

CString CListEditorDlg::LookupSettings(const char* name) const
{
    CString settings;
    m_settings.Lookup(name, settings);
    return settings;
}

LONG CListEditorDlg::LookupPicture(const char* name) const
{
    // A name without a stored picture gives 0, whereas a new item starts from -1.
    LONG picture = 0;
    return m_pictures.Lookup(name, picture) ? picture : 0;
}

CString CListEditorDlg::GetSettingsOrDefault(const char* name) const
{
    CString settings = LookupSettings(name);
    // Items stored with empty settings are edited from the provider's defaults. OnRename uses
    // LookupSettings instead, so empty settings stay empty when they move to the new name.
    if (settings.IsEmpty() && m_pfnDefaultSettings)
        settings = m_pfnDefaultSettings(name, m_pContext, m_dwExtra);
    return settings;
}

void CListEditorDlg::SetSettings(const char* name, const char* settings)
{
    m_settings.SetAt(name, settings);
}

void CListEditorDlg::SetPicture(const char* name, LONG picture)
{
    m_pictures.SetAt(name, picture);
}

void CListEditorDlg::RemoveName(const char* name)
{
    // A name may have an entry in each of the three maps; they go together so that no old picture
    // or description turns up if the name is used again.
    m_settings.RemoveKey(name);
    m_pictures.RemoveKey(name);
    m_descriptions.RemoveKey(name);
}

void CListEditorDlg::UpdateCountText()
{
    CWnd* count = GetDlgItem(IDC_LIST_EDITOR_COUNT);
    if (!count || !m_list.GetSafeHwnd())
        return;
    const int n = m_list.GetCount();
    CString text;
    // One entry reads "1 breed" for a kind named "Breed"; any other number, zero included, takes
    // the plural.
    text.Format("%d %s", n, (n == 1 ? LowerKind() : LowerPlural()).GetString());
    count->SetWindowText(text);
}

void CListEditorDlg::ShowSelectedDescription()
{
    CWnd* field = GetDlgItem(IDC_LIST_EDITOR_DESCRIPTION);
    if (!field || !m_bHasDescriptionColumn)
        return;
    CString description;
    const CString name = GetSelectedName();
    if (!name.IsEmpty())
        m_descriptions.Lookup(name, description);
    // Written even when nothing was found, so that the previous item's description is cleared.
    field->SetWindowText(description);
}

// ---- Commands ---------------------------------------------------------------------------

BOOL CListEditorDlg::BelowMaximum() const
{
    // A negative maximum means no limit. With a maximum of 3, a third item can still be added but
    // a fourth cannot. The map is counted while the list box does not exist yet.
    return m_nMaxItems < 0 || (m_list.GetSafeHwnd() ? m_list.GetCount() : m_settings.GetCount()) < m_nMaxItems;
}

BOOL CListEditorDlg::IsReadOnlyName(const char* name) const
{
    return ContainsNoCase(m_readOnlyNames, name);
}

BOOL CListEditorDlg::IsFixedName(const char* name) const
{
    return ContainsNoCase(m_fixedNames, name);
}

BOOL CListEditorDlg::IsCommandEnabled(UINT id) const
{
    // Read-only protects names, not properties: such an item cannot be renamed or deleted but can
    // still be updated. Fixed names are the ones whose properties stay closed. m_bAllReadOnly
    // blocks Rename and Delete for the whole list and leaves the other commands alone.
    const BOOL selected = m_list.GetSafeHwnd() && m_list.GetCurSel() >= 0;
    const CString name = GetSelectedName();
    switch (id) {
    case IDC_LIST_EDITOR_NEW:
        return m_pPrototype && BelowMaximum();
    case IDC_LIST_EDITOR_DUPLICATE:
        return !m_bNoProperties && m_pPrototype && BelowMaximum() && selected;
    case IDC_LIST_EDITOR_UPDATE:
        return !m_bNoProperties && m_pPrototype && selected && !IsFixedName(name);
    case IDC_LIST_EDITOR_RENAME:
    case IDC_LIST_EDITOR_DELETE:
        return !m_bAllReadOnly && selected && !IsReadOnlyName(name);
    default:
        return FALSE;
    }
}

void CListEditorDlg::ExecuteCommand(UINT id)
{
    switch (id) {
    case IDC_LIST_EDITOR_NEW:
        OnNew();
        break;
    case IDC_LIST_EDITOR_DUPLICATE:
        OnDuplicate();
        break;
    case IDC_LIST_EDITOR_UPDATE:
        OnUpdate();
        break;
    case IDC_LIST_EDITOR_RENAME:
        OnRename();
        break;
    case IDC_LIST_EDITOR_DELETE:
        OnDelete();
        break;
    default:
        break;
    }
    // Runs after a cancelled command too; a command can change the count and the selection, and
    // both decide which buttons are enabled.
    UpdateControlsUI();
}

BOOL CListEditorDlg::AskName(CString& name, const CString& caption, const CString& prompt, const char* oldName)
{
    // The name passed in is only the first proposal, and it is changed only when TRUE is returned.
    CString proposal = name;
    for (;;) {
        CInputTextDlg dialog(IDD_INPUT_TEXT_TWO, this);
        dialog.SetDialogCaption(caption);
        dialog.m_strPrompt = prompt;
        dialog.m_strInitial = proposal;
        dialog.m_strAllowedChars = m_bWideCharacterSet ? kWideNameChars : kNarrowNameChars;
        dialog.m_bAllowEmpty = FALSE;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        const CString typed = dialog.m_strText;
        // Tested before NameExists, because the item being renamed is still in the map and its own
        // name would be refused as taken. The caller decides what an unchanged name means.
        if (oldName && VlCompareNoCase(typed, oldName) == 0) {
            name = typed;
            return TRUE;
        }
        if (!NameExists(typed)) {
            name = typed;
            return TRUE;
        }
        if (oldName)
            ErrorBox(nullptr, 0, "There is already a %s with the name '%s'. \n\nPlease choose a different name.",
                     LowerKind().GetString(), typed.GetString());
        else
            ErrorBox(nullptr, 0, "There is already a %s with the name '%s'.\n\nPlease choose a different name.",
                     LowerKind().GetString(), typed.GetString());
        // The refused name is offered again, so the user can correct it instead of retyping it.
        proposal = typed;
    }
}

void CListEditorDlg::OnNew()
{
    // The name is asked for first and the properties second. Nothing is stored until both are
    // confirmed, so cancelling either leaves the list as it was.
    CString name = "New " + LowerKind();
    CString prompt;
    prompt.Format("Enter a name for the new %s:", LowerKind().GetString());
    if (!AskName(name, "New " + m_strKindName, prompt, nullptr))
        return;
    CString settings;
    LONG picture = -1;
    if (m_pPrototype) {
        // Clears what the last load or edit left in the shared prototype.
        m_pPrototype->Reset();
        if (!m_pPrototype->EditProperties(this, "New " + m_strKindName, TRUE, m_pContext, m_dwExtra))
            return;
        m_pPrototype->SaveToString(settings);
        picture = m_pPrototype->m_nPicture;
    }
    StoreNewEntry(name, settings, picture);
    OnItemAdded(name);
}

void CListEditorDlg::StoreNewEntry(const CString& name, const CString& settings, LONG picture)
{
    SetSettings(name, settings);
    SetPicture(name, picture);
    // The new row is selected before AfterChange, which shows the description of the selected
    // entry.
    SelectEntry(AddEntry(name, settings, picture));
    AfterChange();
}

void CListEditorDlg::OnDuplicate()
{
    // The source name is taken now, since storing the copy moves the selection to the new entry.
    const CString source = GetSelectedName();
    CString name = "Duplicate of " + source;
    CString caption, prompt;
    caption.Format("Duplicate %s", m_strKindName.GetString());
    prompt.Format("Enter a name for the new %s:", LowerKind().GetString());
    if (!AskName(name, caption, prompt, nullptr))
        return;
    CString settings;
    LONG picture = -1;
    if (m_pPrototype) {
        OnBeforeLoadItem(source);
        m_pPrototype->LoadFromString(GetSettingsOrDefault(source));
        // The picture is kept apart from the settings string, so it has to be set on the prototype
        // and read back separately.
        m_pPrototype->m_nPicture = LookupPicture(source);
        if (!m_pPrototype->EditProperties(this, caption, FALSE, m_pContext, m_dwExtra))
            return;
        m_pPrototype->SaveToString(settings);
        picture = m_pPrototype->m_nPicture;
    }
    StoreNewEntry(name, settings, picture);
    OnItemDuplicated(source, name);
}

void CListEditorDlg::OnUpdate()
{
    const CString name = GetSelectedName();
    CString settings = GetSettingsOrDefault(name);
    LONG picture = LookupPicture(name);
    if (m_pPrototype) {
        OnBeforeLoadItem(name);
        m_pPrototype->LoadFromString(settings);
        m_pPrototype->m_nPicture = picture;
        CString caption;
        caption.Format(" '%s' %s Properties", name.GetString(), m_strKindName.GetString());
        if (!m_pPrototype->EditProperties(this, caption, FALSE, m_pContext, m_dwExtra))
            return;
        m_pPrototype->SaveToString(settings);
        picture = m_pPrototype->m_nPicture;
    }
    SetSettings(name, settings);
    SetPicture(name, picture);
    // The row is replaced, not changed in place, so that its picture value and description are
    // built again by AddEntry. The selection still points at the old row here, because the dialogs
    // before it were modal.
    m_list.DeleteString(UINT(m_list.GetCurSel()));
    SelectEntry(AddEntry(name, settings, picture));
    AfterChange();
    OnItemUpdated(name);
}

void CListEditorDlg::OnRename()
{
    const CString oldName = GetSelectedName();
    CString name = oldName;
    CString caption, prompt;
    caption.Format("Rename %s", m_strKindName.GetString());
    prompt.Format("Enter the new name for the %s currently named '%s':", LowerKind().GetString(), oldName.GetString());
    if (!AskName(name, caption, prompt, oldName))
        return;
    // A change of letter case alone is not made.
    if (VlCompareNoCase(name, oldName) == 0)
        return;
    // Settings and picture are read before RemoveName drops them from the maps. AddEntry makes the
    // description again under the new name.
    const CString settings = LookupSettings(oldName);
    const LONG picture = LookupPicture(oldName);
    RemoveName(oldName);
    SetSettings(name, settings);
    SetPicture(name, picture);
    m_list.DeleteString(UINT(m_list.GetCurSel()));
    SelectEntry(AddEntry(name, settings, picture));
    AfterChange();
    OnItemNameChanged(oldName, name);
}

void CListEditorDlg::OnDelete()
{
    const int at = m_list.GetCurSel();
    const CString name = GetSelectedName();
    RemoveName(name);
    m_list.DeleteString(UINT(at));
    const int count = m_list.GetCount();
    // The selection stays on the same row, now holding the next item, or moves to the new last
    // one. Deleting row 1 of five selects row 1; deleting row 4 leaves four entries and selects
    // row 3; deleting the only entry selects nothing.
    SelectEntry(count == 0 ? -1 : (at < count ? at : count - 1));
    AfterChange();
    OnItemDeleted(name);
}

// ---- Helpers ----------------------------------------------------------------------------

void CListEditorDlg::SelectEntry(int index)
{
    // Setting the selection from code sends no LBN_SELCHANGE, so callers refresh the description
    // and the buttons themselves.
    m_list.SetCurSel(index);
}

void CListEditorDlg::FitButtonsToCaptions()
{
    // The templates give the buttons a width for their plain captions; with a noun added
    // ("&Duplicate Template...") a caption can be wider than its button, and a button draws
    // a caption too wide for it centred and cut at both ends.
    std::vector<CWnd*> buttons;
    // A template may leave buttons out; the missing ones are skipped.
    for (UINT id : kButtonIds)
        if (CWnd* button = GetDlgItem(int(id)))
            buttons.push_back(button);
    if (buttons.empty())
        return;
    // Room for the button's frame either side of the caption, and the least room left
    // between the column and what stands beside it.
    CRect frameRect(0, 0, 10, 0), gapRect(0, 0, 4, 0);
    // The sizes are given in dialog units and turned into pixels, so they follow the dialog's
    // font.
    MapDialogRect(&frameRect);
    MapDialogRect(&gapRect);
    const int frame = frameRect.right;
    const int leastGap = gapRect.right;
    const CRect first = ChildRect(*this, *buttons.front());
    int needed = 0;
    for (CWnd* button : buttons) {
        CString caption;
        button->GetWindowText(caption);
        CClientDC dc(button);
        // A new device context does not carry the button's font, and measuring with another would
        // give a wrong width. The old font goes back before the context is destroyed.
        CFont* old = dc.SelectObject(button->GetFont());
        needed = std::max(needed, int(dc.GetTextExtent(CaptionAsDrawn(caption)).cx) + frame);
        dc.SelectObject(old);
    }
    // The widest caption sets one width for the column: if it needs 120 pixels and the first
    // button has 90, every button grows by 30.
    const int extra = needed - first.Width();
    if (extra <= 0)
        return;
    // The column grows to the left, and what stands beside it (the list) gives up the room;
    // the labels and buttons above and below keep their places.
    int top = first.top, bottom = first.bottom;
    for (CWnd* button : buttons) {
        const CRect rect = ChildRect(*this, *button);
        top = std::min(top, int(rect.top));
        bottom = std::max(bottom, int(rect.bottom));
    }
    for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow()) {
        if (std::find(buttons.begin(), buttons.end(), child) != buttons.end())
            continue;
        CRect rect = ChildRect(*this, *child);
        const int gap = first.left - rect.right;
        // Only a control level with the column, to its left and too close to it gives way. With 30
        // extra pixels and a least gap of 6, a list 8 pixels away is narrowed by 30 and keeps its
        // gap of 8. One 40 pixels away is left alone, as 10 still remain.
        if (rect.top < bottom && rect.bottom > top && rect.left < first.left && gap >= 0 && gap < extra + leastGap) {
            // At least one pixel of width is left, so a narrow control cannot end up with its
            // right edge before its left.
            rect.right = std::max(int(rect.left) + 1, int(rect.right) - extra);
            child->MoveWindow(&rect);
        }
    }
    for (CWnd* button : buttons) {
        CRect rect = ChildRect(*this, *button);
        // Only the left edge moves; the right edges stay in line with the rest of the dialog.
        rect.left -= extra;
        button->MoveWindow(&rect);
    }
}

void CListEditorDlg::FitList()
{
    UpdateListHorizontalExtent(CListOrCombo(&m_list, nullptr));
}

// Expects the maps, the rows and the selection to be final. The buttons are refreshed afterwards
// by ExecuteCommand.
void CListEditorDlg::AfterChange()
{
    FitList();
    UpdateCountText();
    ShowSelectedDescription();
}

CString CListEditorDlg::LowerKind() const
{
    CString text = m_strKindName;
    text.MakeLower();
    return text;
}

CString CListEditorDlg::LowerPlural() const
{
    CString text = m_strPluralName;
    text.MakeLower();
    return text;
}

// ---- The levels ------------------------------------------------------------------------

CDocListEditorDlg::CDocListEditorDlg(CObject* document, UINT templateId, CWnd* parent, DWORD_PTR extra)
    : CListEditorDlg(document, templateId, parent, extra)
{
}

// Must be called before the dialog is opened, because OnInitDialog makes the prototype and fills
// in the captions from these members. It copies the texts and the defaults provider only: the
// items, the fixed names and the read-only names are not taken from the list here.
void CDocListEditorDlg::TakeKind(const CNamedItemList& list, const CRuntimeClass* itemClass, const char* buttonNoun)
{
    m_pItemClass = itemClass;
    m_strKindName = list.m_strKindName;
    m_strPluralName = list.m_strPluralName;
    m_strListDescription = list.m_strListDescription;
    m_strButtonNoun = buttonNoun ? buttonNoun : "";
    m_pfnDefaultSettings = list.m_pfnDefaultSettings;
}

CStandardListEditorDlg::CStandardListEditorDlg(CObject* document, UINT templateId, CWnd* parent, DWORD_PTR extra)
    : CDocListEditorDlg(document, templateId, parent, extra)
{
}

// The register becomes the context that is handed to EditProperties and to the defaults provider.
CRecordTypeListEditorDlg::CRecordTypeListEditorDlg(CObject* reg, UINT templateId, CWnd* parent, DWORD_PTR extra)
    : CListEditorDlg(reg, templateId, parent, extra)
{
}
