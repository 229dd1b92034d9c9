#include "pictures/linked_picture_previews.h"

#include "pictures/picture_file_edit.h"
#include "pictures/picture_preview_wnd.h"
#include "ui/dialogs/picture_preview_hook.h"

#include <map>
#include <utility>

namespace {

class CLinkedPicturePreview;

// The live previews, by the dialog and the edit they belong to.
using PreviewKey = std::pair<HWND, int>;
std::map<PreviewKey, CLinkedPicturePreview*>& Live()
{
    static std::map<PreviewKey, CLinkedPicturePreview*> previews;
    return previews;
}

// A preview that lives as long as its window and frees itself with the window's last call.
class CLinkedPicturePreview final : public CPicturePreviewWnd {
public:
    explicit CLinkedPicturePreview(const PreviewKey& key) : m_key(key) {}
    void PostNcDestroy() override
    {
        auto& live = Live();
        auto it = live.find(m_key);
        if (it != live.end() && it->second == this)
            live.erase(it);
        delete this;
    }
    CPictureFileEdit m_edit;

private:
    PreviewKey m_key;
};

CLinkedPicturePreview* Find(CWnd* dialog, int editId)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return nullptr;
    auto it = Live().find(PreviewKey(dialog->GetSafeHwnd(), editId));
    return it == Live().end() ? nullptr : it->second;
}

void Attach(CWnd* dialog, int editId, int placeholderId, const char* key)
{
    if (!dialog || !dialog->GetSafeHwnd() || Find(dialog, editId) || !dialog->GetDlgItem(editId))
        return;
    const PreviewKey id(dialog->GetSafeHwnd(), editId);
    auto* preview = new CLinkedPicturePreview(id);
    if (!preview->CreateOverControl(dialog, placeholderId, key, 0, 0)) {
        delete preview;
        return;
    }
    Live()[id] = preview;
    preview->m_edit.Attach(dialog, editId);
    preview->m_edit.LinkPreview(preview);
    preview->m_edit.UpdatePreview(TRUE);
}

void Update(CWnd* dialog, int editId, BOOL force)
{
    if (CLinkedPicturePreview* preview = Find(dialog, editId))
        preview->m_edit.UpdatePreview(force);
}

void Show(CWnd* dialog, int editId, BOOL show)
{
    if (CLinkedPicturePreview* preview = Find(dialog, editId))
        preview->ShowPicture(show);
}

} // namespace

void InstallLinkedPicturePreviews()
{
    PicturePreviewHooks hooks;
    hooks.attach = Attach;
    hooks.update = Update;
    hooks.show = Show;
    SetPicturePreviewHooks(hooks);
}
