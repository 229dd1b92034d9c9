/*
 * Lets the user choose which of a record's numbered pictures a picture box shows and what label it
 * has, with a live preview. AddPropertyPages gives a new page copies of the box's number, label
 * and field prefix. OnInitDialog then expands the record's file names once into m_fileNames, and
 * every later change of the number field redraws the preview from that array without going back to
 * the record. ApplyPropertyPages copies the number and label back to the box when they differ.
 */
#include "forms/ui/picture_box_page.h"

#include "core/desktop/ddx_helpers.h"
#include "core/text/value_text.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "pictures/picture_object.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CPictureBoxPage, CBoxPropertyPage)

const char kPictureNoteSeveral[] =
    "NOTE: The filename of the picture that is displayed in a 'picture box' is stored within each ~animal~ record. "
    "This way, the picture displayed will vary from ~animal~ to ~animal~.\n\nEach ~animal~ record has space to store "
    "4 different picture filenames. When ~customising~ a picture box, you can select which of these will be "
    "displayed. To change the actual filenames, you need to edit the ~animal~ record itself. To do this, "
    "double-click the ~animal~'s name in the list down the left hand side of the main window and then click on the "
    "Pictures tab (exit Design Mode first).";
const char kPictureNoteSingle[] =
    "NOTE: The filename of the picture that is displayed in a 'picture box' is stored within each ~animal~ record. "
    "This way, the picture displayed will vary from ~animal~ to ~animal~.\n\nTo change the displayed picture, you "
    "need to edit the ~animal~ record itself. To do this, double-click the ~animal~'s name in the list down the left "
    "hand side of the main window.\n\nIt is possible to set up to 4 different pictures for each ~animal~. To use "
    "multiple pictures, select Preferences from the Configure menu, click on the Misc tab and select the 'Advanced "
    "~animal~ records' feature.";

namespace {
// Record numbers from this value up mean that there is no record to show. OnInitDialog then leaves
// the file names empty, and the preview has nothing to draw.
constexpr DWORD kPageNoRecord = 0x100000;
}

// The preference is read once, here. The note, the number field, the exchange and the preview all
// follow m_bSeveralPictures, so they agree with each other even if the preference changes while
// the page is open.
CPictureBoxPage::CPictureBoxPage(CObject* context, CRecordRegister* reg, DWORD record)
    : CBoxPropertyPage(context, IDD_PICTURE_BOX_PAGE), m_bSeveralPictures(UseSimplifiedAnimalEntSheet == 0),
      m_pRegister(reg), m_nRecord(record)
{
}

BOOL CPictureBoxPage::OnInitDialog()
{
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_PICTURE_NOTE, ExpandedTerms(m_bSeveralPictures ? kPictureNoteSeveral : kPictureNoteSingle));
    if (!m_bSeveralPictures)
        if (CWnd* number = GetDlgItem(IDC_PICTURE_NUMBER)) {
            // The label and the spin control have no ids here: they are found as the windows just
            // before and just after the number field. The template must keep the order label,
            // field, spin, or some other control would be greyed instead.
            number->EnableWindow(FALSE);
            if (CWnd* label = number->GetWindow(GW_HWNDPREV))
                label->EnableWindow(FALSE);
            if (CWnd* spin = number->GetWindow(GW_HWNDNEXT))
                spin->EnableWindow(FALSE);
        }
    m_preview.CreateOverControl(this, IDC_PICTURE_PREVIEW_FRAME, "Preview");
    if (m_pRegister && m_nRecord < kPageNoRecord)
        for (int i = 0; i < kPictureFieldCount; ++i) {
            // With an empty prefix the four references run from "<PictureFileName1>" to
            // "<PictureFileName4>". A prefix goes inside the bracket, before the field name, so
            // m_strFieldPrefix must be set before the dialog is initialised.
            const CString reference = "<" + m_strFieldPrefix + "PictureFileName" + IntToText(i + 1) + ">";
            m_pRegister->ExpandRecordTemplate(m_fileNames[i], static_cast<LONG>(m_nRecord), reference, nullptr,
                                              nullptr, 0);
        }
    // Set only once the preview window and the file names are there. Changes of the number field
    // that come earlier, such as those from filling the controls, are ignored, and the call below
    // draws the first picture.
    m_bInitialised = TRUE;
    UpdatePreview();
    return result;
}

void CPictureBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    // Without several pictures the number is not exchanged at all, so the box keeps its stored
    // number whatever the greyed field contains.
    if (m_bSeveralPictures) {
        DDX_Text(pDX, IDC_PICTURE_NUMBER, m_source.m_nPictureNumber);
        // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, so this
        // gives the range 1 to 4. The spin control is again found by its place after the field.
        if (CWnd* spin = GetDlgItem(IDC_PICTURE_NUMBER) ? GetDlgItem(IDC_PICTURE_NUMBER)->GetWindow(GW_HWNDNEXT)
                                                         : nullptr)
            spin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(kPictureFieldCount, 1));
        // This must stay after the exchange of the number and before that of the label: a failed
        // check sends the user back to the control exchanged last.
        DDV_MinMaxInt(pDX, m_source.m_nPictureNumber, 1, kPictureFieldCount);
    }
    DDX_TrimmedText(pDX, IDC_PICTURE_LABEL, m_source.m_strLabel, 0, 0x7fff);
}

BOOL CPictureBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The preview is brought up to date first, and the message still goes on to the base class,
    // whose answer is returned.
    if (LOWORD(wParam) == IDC_PICTURE_NUMBER && HIWORD(wParam) == EN_CHANGE)
        OnPictureNumberChanged();
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

void CPictureBoxPage::OnPictureNumberChanged()
{
    if (m_bInitialised)
        UpdatePreview();
}

int CPictureBoxPage::GetPreviewNumber()
{
    // With the field greyed, the box's own number counts, and a stored number outside 1 to 4 gives
    // 0.
    if (!m_bSeveralPictures)
        return m_source.m_nPictureNumber >= 1 && m_source.m_nPictureNumber <= kPictureFieldCount
            ? m_source.m_nPictureNumber
            : 0;
    // The field is read directly because m_source receives the typed number only at a saving
    // exchange. For example " 3 " gives 3, while "5" gives 0.
    CString typed;
    GetDlgItemText(IDC_PICTURE_NUMBER, typed);
    typed.Trim();
    int number = 0;
    if (!TextToInt32(typed, &number) || number < 1 || number > kPictureFieldCount)
        return 0;
    return number;
}

void CPictureBoxPage::UpdatePreview()
{
    if (!m_preview.GetSafeHwnd())
        return;
    const int number = GetPreviewNumber();
    // Leaving here for 0 also keeps the index number - 1 below within 0 to 3.
    if (number == 0) {
        m_preview.ShowPicture(FALSE);
        return;
    }
    // The file names come from the record: the picture object looks a bare name up in the
    // picture folders and reads regular files of a bounded size only.
    const CString& name = m_fileNames[number - 1];
    // An empty name is caught before any drawing is tried. It ends like a file that cannot be
    // drawn: the picture is cleared, so the one shown for the previous number does not remain.
    if (name.IsEmpty() || !m_preview.DrawPictureFile(name, 100, 100, 1.0, 0, 1, 0, kNoRecolour, 0.0, TRUE, 0)) {
        m_preview.ClearPicture();
        return;
    }
    m_preview.ShowPicture(TRUE);
}

// ---- The picture box's half of its property sheet --------------------------------------

void CPictureBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CTextAreaBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    // The page works on copies, so the box stays as it is until ApplyPropertyPages runs.
    auto* page = new CPictureBoxPage(sheet->m_pContext, sheet->m_pRegister, sheet->m_nRecord);
    page->m_strFieldPrefix = m_strFieldPrefix;
    page->m_source.m_nPictureNumber = m_source.m_nPictureNumber;
    page->m_source.m_strLabel = m_source.m_strLabel;
    sheet->AddPage(page);
}

BOOL CPictureBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CTextAreaBox::ApplyPropertyPages(sheet);
    // The page is found by its type, not by its position, as the base class may add pages of its
    // own. The result is TRUE if the base class or this page changed something; with no sheet it
    // is the base class's answer alone.
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CPictureBoxPage*>(sheet->GetPage(i)))
            if (page->m_source.m_nPictureNumber != m_source.m_nPictureNumber ||
                page->m_source.m_strLabel != m_source.m_strLabel) {
                m_source.m_nPictureNumber = page->m_source.m_nPictureNumber;
                m_source.m_strLabel = page->m_source.m_strLabel;
                changed = TRUE;
            }
    return changed;
}
