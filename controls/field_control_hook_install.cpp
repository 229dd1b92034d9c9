#include "controls/field_control_hook_install.h"

#include "controls/colour_chooser.h"
#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "controls/file_choosers.h"
#include "controls/item_boxes.h"
#include "controls/large_text_dlg.h"
#include "controls/word_list_edit.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/base/exceptions.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd_extras.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "values/markup/colour_words.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// The objects the hooks bound, by the window they are bound to.
std::map<HWND, CWnd*>& LiveObjects()
{
    static std::map<HWND, CWnd*> objects;
    return objects;
}

// A field control bound by a hook: it lives as long as its window and frees itself with
// the window's last call, as a control made at run time does.
template <class Control> class CHookedControl final : public Control {
public:
    void PostNcDestroy() override
    {
        Control::PostNcDestroy();
        auto& live = LiveObjects();
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->second == this) {
                live.erase(it);
                break;
            }
        delete this;
    }
};

CWnd* FindLiveObject(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return nullptr;
    auto& live = LiveObjects();
    auto it = live.find(window->GetSafeHwnd());
    return it == live.end() ? nullptr : it->second;
}

// Keeps the object when it got its window; a control another object already holds is left
// to that one.
template <class Control> void KeepIfBound(std::unique_ptr<Control>& object)
{
    if (const HWND window = object->GetSafeHwnd())
        LiveObjects()[window] = object.release();
}

CWnd* EditOf(CDataExchange* pDX, int editId)
{
    return pDX && pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(editId) : nullptr;
}

// The chooser button bound after the edit, when a hook bound one.
CWnd* ChooserButtonAfter(CWnd* edit)
{
    CWnd* next = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
    CWnd* object = FindLiveObject(next);
    return object && object->IsKindOf(RUNTIME_CLASS(CBrowseButton)) ? object : nullptr;
}

bool IsFreeSelfDrawnButton(CWnd* window)
{
    if (!window || FindLiveObject(window))
        return false;
    char className[32] = {};
    GetClassName(window->GetSafeHwnd(), className, sizeof className);
    return CString(className).CompareNoCase(WC_BUTTON) == 0 && (window->GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW;
}

// Makes sure a self-drawn button follows the edit: a dialog that placed one keeps it; else
// the edit's right end, a square of its height, becomes the button.
bool ProvideButtonWindowAfter(CWnd* edit)
{
    if (IsFreeSelfDrawnButton(edit->GetWindow(GW_HWNDNEXT)))
        return true;
    CWnd* parent = edit->GetParent();
    if (!parent)
        return false;
    CRect rect;
    edit->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    const int size = rect.Height();
    if (size <= 0 || rect.Width() <= 2 * size)
        return false;
    const CRect button(rect.right - size, rect.top, rect.right, rect.bottom);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    HWND made = VlCreateControlWindow(0, WC_BUTTON, "", style, button, parent, 0xFFFF);
    if (!made)
        return false;
    edit->SetWindowPos(nullptr, rect.left, rect.top, rect.Width() - size, rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    CWnd::FromHandle(made)->SetWindowPos(edit, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return true;
}

void AttachFolderChooserHook(CDataExchange* pDX, int editId, const char* hint)
{
    CWnd* edit = EditOf(pDX, editId);
    if (!edit || ChooserButtonAfter(edit) || !ProvideButtonWindowAfter(edit))
        return;
    auto button = std::make_unique<CHookedControl<CFolderBrowseButton>>();
    DDX_FolderBrowseButton(pDX, editId, *button, hint);
    KeepIfBound(button);
}

void AttachFileChooserHook(CDataExchange* pDX, int editId, const FileChooserInfo& info)
{
    CWnd* edit = EditOf(pDX, editId);
    if (!edit || ChooserButtonAfter(edit) || !ProvideButtonWindowAfter(edit))
        return;
    auto button = std::make_unique<CHookedControl<CFileBrowseButton>>();
    DDX_FileBrowseButton(pDX, editId, *button, info.hint, TRUE, info.title, info.defaultFile, info.initialFolder,
                         info.fileType, nullptr, 0, info.flags);
    KeepIfBound(button);
}

// The edit shows the colour by name; only the button changes it, so what is typed there
// could not be kept anyway. Should the button not take the field, the colour is typed.
void ExchangeColourChooserHook(CDataExchange* pDX, int editId, COLORREF& colour, const char* hint,
                               const char* noColourWord)
{
    CWnd* edit = EditOf(pDX, editId);
    if (!edit)
        return;
    if (!ChooserButtonAfter(edit) && ProvideButtonWindowAfter(edit)) {
        auto button = std::make_unique<CHookedControl<CColourButton>>();
        DDX_ColourButton(pDX, editId, *button, hint, noColourWord);
        if (button->GetSafeHwnd())
            edit->SendMessage(EM_SETREADONLY, TRUE);
        KeepIfBound(button);
    }
    if (CColourButton::FromWindow(ChooserButtonAfter(edit)))
        DDX_Colour(pDX, editId, colour);
    else
        ExchangeColourText(pDX, editId, colour, noColourWord);
}

void AttachItemComboHook(CDataExchange* pDX, int comboId)
{
    CWnd* combo = EditOf(pDX, comboId);
    if (!combo || FindLiveObject(combo) || GetItemComboBox(combo))
        return;
    auto object = std::make_unique<CHookedControl<CItemComboBox>>();
    DDX_ControlFont(pDX, comboId, *object);
    KeepIfBound(object);
}

void ExchangeComboChoiceHook(CDataExchange* pDX, int comboId, int& value, int first, int last, const char* items)
{
    AttachItemComboHook(pDX, comboId);
    DDX_ComboChoice(first, last, pDX, comboId, value, items);
}

void AttachWordListEditHook(CDataExchange* pDX, int editId)
{
    CWnd* edit = EditOf(pDX, editId);
    if (!edit || FindLiveObject(edit))
        return;
    auto object = std::make_unique<CHookedControl<CWordListEdit>>();
    // A double-click opens the text in the large editor.
    object->m_nLargeTextTemplate = IDD_TEXT_EDIT;
    DDX_ControlFont(pDX, editId, *object);
    KeepIfBound(object);
}

// The button goes on and off with its edit. Only the two: the window before the edit may
// be a check box that rules them.
void EnableChooserFieldHook(CWnd* dialog, int editId, BOOL enable)
{
    CWnd* edit = dialog ? dialog->GetDlgItem(editId) : nullptr;
    if (!edit)
        return;
    edit->EnableWindow(enable);
    if (CWnd* button = ChooserButtonAfter(edit))
        button->EnableWindow(enable);
}

} // namespace

void InstallFieldControlHooks()
{
    FieldControlHooks hooks;
    hooks.attachFolderChooser = AttachFolderChooserHook;
    hooks.attachFileChooser = AttachFileChooserHook;
    hooks.exchangeColourChooser = ExchangeColourChooserHook;
    hooks.exchangeComboChoice = ExchangeComboChoiceHook;
    hooks.attachItemCombo = AttachItemComboHook;
    hooks.attachWordListEdit = AttachWordListEditHook;
    hooks.enableChooserField = EnableChooserFieldHook;
    SetFieldControlHooks(hooks);
    // The colour words of text styles and markup: the palette's names and the preferred
    // colour of default text.
    vl::colours::ColourWordHooks colours{};
    colours.name = GetColourName;
    colours.keyword = GetColourText;
    colours.parseKeyword = ParseColourText;
    colours.defaultTextColour = GetDefaultTextColour;
    vl::colours::SetColourWordHooks(colours);
}
