// The pages of the boxes that show texts in their nine areas, driven headless through the
// box's property sheet as a user would: the logo box's Logo page, the text box's Contents
// page and the multipart text box's Text Areas page show the box's values, take edits back on OK and drop them on
// Cancel, enable only what the chosen kind of logo uses, check the picture file, and what was typed is what the box
// then draws.
#include "controls/item_boxes.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/ui/box_contents_page.h"
#include "forms/ui/custom_text_dlg.h"
#include "forms/ui/logo_page.h"
#include "forms/ui/text_area_controls.h"
#include "forms/ui/text_areas_page.h"

#include "core/process/services.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/boxes/box_records.h"
#include "tests/forms/forms_fixture.h"
#include "values/markup/markup.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

enum Area { Centre = 0, North = 1, South = 2, East = 3, West = 4, NorthEast = 5, NorthWest = 6, SouthEast = 7 };

// Empties an edit as a user does: everything selected, then deleted.
void Clear(CWnd* d, int id)
{
    TypeInto(d, id, "");
    PressKey(d, VK_DELETE);
}

// The window after the picture name edit: its browse button.
CWnd* BrowseButton(CWnd* page)
{
    return page->GetDlgItem(IDC_LOGO_PICTURE_FILE)->GetWindow(GW_HWNDNEXT);
}

std::string MakeFile(const std::string& name)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << "not really a picture";
    return path;
}

std::string MakeFolder(const std::string& name)
{
    const std::string path = ::testing::TempDir() + name;
    ::mkdir(path.c_str(), 0700);
    return path;
}

// A white memory bitmap to draw the form on.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
        Clear();
    }
    ~Canvas() { m_dc.DeleteDC(); }
    void Clear() { m_dc.FillSolidRect(0, 0, m_width, m_height, RGB(255, 255, 255)); }
    // The bounding rectangle of the dark pixels; empty when there are none.
    CRect InkBounds() const
    {
        CRect r(m_width, m_height, 0, 0);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const COLORREF c = m_dc.GetPixel(x, y);
                if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
                    r.left = std::min(r.left, LONG(x));
                    r.top = std::min(r.top, LONG(y));
                    r.right = std::max(r.right, LONG(x + 1));
                    r.bottom = std::max(r.bottom, LONG(y + 1));
                }
            }
        return r.right > r.left ? r : CRect(0, 0, 0, 0);
    }
    CDC m_dc;

private:
    CBitmap m_bitmap;
    int m_width, m_height;
};

// A form of a logo box and a text box in a database of dogs, with the real box kinds
// behind their letters so that the sheet can read the form.
class BoxTextPagesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterMultipartTextBoxKind();
        m_dogs = std::make_unique<CBoxDogs>();
        m_dogs->m_doc.GetTextStyles().SetAt("Logo", "Arial,20,Bold", -1);
        m_dogs->m_doc.GetTextStyles().SetAt("Letter", "Times New Roman,11,Normal", -1);
        m_logo = new CLogoBox;
        Place(m_logo, 0);
        m_text = new CTextBox("Heading");
        Place(m_text, m_logo->m_props.m_nId);
    }
    void TearDown() override
    {
        m_dogs.reset();
        RegisterTestBoxKinds();
        FormsTest::TearDown();
    }
    // Side by side at the top of the page, each 200 x 120: the first at the left margin,
    // the next right of the box it is placed after.
    void Place(CFormBox* box, int after)
    {
        box->m_props.m_horizontal.Set(after ? AfterBox : FromStartMargin, StandardBoxPosition(101), after);
        box->m_props.m_vertical.Set(FromStartMargin, StandardBoxPosition(101), 0);
        box->m_props.m_width = StandardBoxPosition(50);
        box->m_props.m_height = StandardBoxPosition(40);
        m_form.AddBox(box);
    }
    BOOL Show(CFormBox* box, VlDialogScript& script)
    {
        CStringArray names;
        CArray<int, int> ids;
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            names.Add(m_form.GetBox(i)->m_props.m_strName);
            ids.Add(m_form.GetBox(i)->m_props.m_nId);
        }
        const BOOL changed =
            box->ShowProperties(&m_form, &m_dogs->m_doc, nullptr, nullptr, "", m_form.GetSettingsString(), names, ids);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        return changed;
    }
    // The form laid out for the dog on a 400 x 300 page and drawn where the layout put
    // each box.
    void Draw(Canvas& canvas, LONG dog)
    {
        canvas.Clear();
        m_form.BindRecord(&m_dogs->m_reg, DWORD(dog));
        ASSERT_TRUE(m_form.LayOutPages(&m_dogs->m_reg, &canvas.m_dc, 400, 300, 0));
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            CFormBox* box = m_form.GetBox(i);
            box->m_destRect = box->m_layout.rect;
            box->DrawContent(&canvas.m_dc, 0, 0, box->m_layout.rect, CRect(0, 0, 400, 300), 9, BoxDrawExtras{});
        }
    }

    std::unique_ptr<CBoxDogs> m_dogs;
    CDocumentForm m_form;
    CLogoBox* m_logo = nullptr;
    CTextBox* m_text = nullptr;
};

} // namespace

// ---- The Logo page ----------------------------------------------------------------------

TEST_F(BoxTextPagesTest, TheLogoPageOpensOnTheBoxsLogo)
{
    const CLogoSettings before = m_logo->m_settings;
    VlDialogScript script;
    CString caption;
    std::vector<std::string> tabs;
    int first = -1;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        for (int i = 0; i < SheetOf(d)->GetPageCount(); ++i)
            tabs.emplace_back(SheetOf(d)->GetTabText(i).GetString());
        first = SheetOf(d)->GetActiveIndex();
        CWnd* p = SheetOf(d)->GetActivePage();
        EXPECT_TRUE(Checked(p, IDC_LOGO_DEFAULT));
        EXPECT_FALSE(Checked(p, IDC_LOGO_OTHER_PICTURE));
        EXPECT_FALSE(Checked(p, IDC_LOGO_CUSTOM));
        EXPECT_STREQ(GetText(p, IDC_LOGO_PICTURE_FILE), "");
        // The custom logo's sample waits in the centre, in the style "Logo".
        EXPECT_STREQ(GetText(p, kAreaTextIds[Centre]), "Sample custom logo");
        EXPECT_STREQ(Selected(p, kAreaStyleIds[Centre]), "Logo");
        EXPECT_STREQ(Selected(p, kAreaJustificationIds[Centre]), "Centre Justified");
        EXPECT_STREQ(Selected(p, kAreaJustificationIds[North]), "Centre Justified");
        EXPECT_STREQ(Selected(p, kAreaJustificationIds[NorthWest]), "Left Justified");
        EXPECT_STREQ(Selected(p, kAreaStyleIds[NorthWest]), "Default");
        EXPECT_EQ(Items(p, kAreaJustificationIds[East]),
                  (std::vector<std::string>{"Left Justified", "Centre Justified", "Right Justified"}));
        // The styles the database holds are offered.
        std::vector<std::string> styles = Items(p, kAreaStyleIds[SouthEast]);
        std::sort(styles.begin(), styles.end());
        EXPECT_EQ(styles, (std::vector<std::string>{"Default", "Letter", "Logo"}));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    // Looking changes nothing.
    EXPECT_FALSE(Show(m_logo, script));
    EXPECT_STREQ(caption, "Logo Box Properties");
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Border", "Logo"}));
    EXPECT_EQ(first, 2);
    EXPECT_TRUE(m_logo->m_settings.IsEqual(before));
}

TEST_F(BoxTextPagesTest, OnlyTheChosenKindsControlsAreEnabled)
{
    struct Expect {
        int radio;
        bool picture, areas;
    };
    const Expect steps[] = {
        {IDC_LOGO_OTHER_PICTURE, true, false}, {IDC_LOGO_CUSTOM, false, true}, {IDC_LOGO_DEFAULT, false, false}};
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        // The default logo: neither the picture nor the areas.
        EXPECT_FALSE(Enabled(p, IDC_LOGO_PICTURE_FILE));
        EXPECT_FALSE(BrowseButton(p)->IsWindowEnabled());
        EXPECT_FALSE(Enabled(p, kAreaTextIds[Centre]));
        for (const Expect& e : steps) {
            SCOPED_TRACE(e.radio);
            Click(p, e.radio);
            EXPECT_EQ(Enabled(p, IDC_LOGO_PICTURE_FILE), e.picture);
            EXPECT_EQ(BrowseButton(p)->IsWindowEnabled() != 0, e.picture);
            for (int area : {Centre, SouthEast}) {
                EXPECT_EQ(Enabled(p, kAreaTextIds[area]), e.areas) << area;
                EXPECT_EQ(Enabled(p, kAreaJustificationIds[area]), e.areas) << area;
                EXPECT_EQ(Enabled(p, kAreaStyleIds[area]), e.areas) << area;
                EXPECT_EQ(Enabled(p, kAreaStyleButtonIds[area]), e.areas) << area;
            }
            for (int label : kAreaStaticIds)
                EXPECT_EQ(Enabled(p, label), e.areas) << label;
        }
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_logo, script));
}

TEST_F(BoxTextPagesTest, ACustomLogoTypedOnThePageReachesTheBoxOnOk)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        Click(p, IDC_LOGO_CUSTOM);
        // Spaces at the start are kept, those at the end dropped.
        TypeInto(p, kAreaTextIds[North], "  Kestrel Hill Kennels   ");
        Choose(p, kAreaJustificationIds[North], "Right Justified");
        Choose(p, kAreaStyleIds[North], "Letter");
        Clear(p, kAreaTextIds[Centre]);
        TypeInto(p, kAreaTextIds[SouthEast], "Est. 1998");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_logo, script));
    const CLogoSettings& s = m_logo->m_settings;
    EXPECT_EQ(s.m_nKind, LogoCustom);
    EXPECT_STREQ(s.m_customAreas.m_strTexts[North], "  Kestrel Hill Kennels");
    EXPECT_EQ(s.m_customAreas.m_nJustifications[North], 2);
    EXPECT_STREQ(s.m_customAreas.m_strStyleNames[North], "Letter");
    EXPECT_STREQ(s.m_customAreas.m_strTexts[Centre], "");
    EXPECT_STREQ(s.m_customAreas.m_strStyleNames[Centre], "Logo");
    EXPECT_STREQ(s.m_customAreas.m_strTexts[SouthEast], "Est. 1998");
    EXPECT_EQ(s.m_customAreas.m_nJustifications[SouthEast], 0);
    EXPECT_STREQ(s.m_strPictureFile, "");
    // What the page changed is all that changed.
    EXPECT_STREQ(m_logo->m_props.m_strName, "Logo");
}

TEST_F(BoxTextPagesTest, CancelOnTheLogoPageChangesNothing)
{
    const CString before = m_logo->GetSettingsString();
    const std::string picture = MakeFile("cancelled_logo.png");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        Click(p, IDC_LOGO_OTHER_PICTURE);
        TypeInto(p, IDC_LOGO_PICTURE_FILE, picture.c_str());
        TypeInto(p, kAreaTextIds[Centre], "Changed");
        // Leaving the page saves it into the page's copy; the box must still not change.
        EXPECT_TRUE(SheetOf(d)->SetActivePage(0));
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_logo, script));
    EXPECT_STREQ(m_logo->GetSettingsString(), before);
}

// Going back from a custom logo to the default logo keeps the custom areas for later.
TEST_F(BoxTextPagesTest, ChoosingTheDefaultLogoKeepsTheCustomAreas)
{
    m_logo->m_settings.m_nKind = LogoCustom;
    m_logo->m_settings.m_customAreas.m_strTexts[West] = "Our own logo";
    VlDialogScript script;
    bool areasWereEnabled = false;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        areasWereEnabled = Checked(p, IDC_LOGO_CUSTOM) && Enabled(p, kAreaTextIds[West]);
        EXPECT_STREQ(GetText(p, kAreaTextIds[West]), "Our own logo");
        Click(p, IDC_LOGO_DEFAULT);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_logo, script));
    EXPECT_TRUE(areasWereEnabled);
    EXPECT_EQ(m_logo->m_settings.m_nKind, LogoDefault);
    EXPECT_STREQ(m_logo->m_settings.m_customAreas.m_strTexts[West], "Our own logo");
    EXPECT_STREQ(m_logo->m_settings.m_customAreas.m_strTexts[Centre], "Sample custom logo");
}

// A kind beyond the three is shown as the nearest of them, with that kind's controls.
TEST_F(BoxTextPagesTest, AKindBeyondTheThreeShowsAsTheNearest)
{
    struct Case {
        int stored;
        int checked;
    };
    for (const Case& c : {Case{7, IDC_LOGO_CUSTOM}, Case{-3, IDC_LOGO_DEFAULT}}) {
        m_logo->m_settings.m_nKind = c.stored;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* p = SheetOf(d)->GetActivePage();
            for (int radio : {IDC_LOGO_DEFAULT, IDC_LOGO_OTHER_PICTURE, IDC_LOGO_CUSTOM})
                EXPECT_EQ(Checked(p, radio), radio == c.checked) << c.stored << " " << radio;
            EXPECT_EQ(Enabled(p, kAreaTextIds[Centre]), c.checked == IDC_LOGO_CUSTOM) << c.stored;
            Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        EXPECT_FALSE(Show(m_logo, script));
        EXPECT_EQ(m_logo->m_settings.m_nKind, c.stored);
    }
}

// The picture must be there when it is the logo; a folder is never taken; an empty name is.
TEST_F(BoxTextPagesTest, ThePictureNameIsChecked)
{
    const std::string file = MakeFile("kennel_logo.png");
    const std::string folder = MakeFolder("logo_folder");
    const std::string missing = ::testing::TempDir() + "no_such_logo.png";
    // A pipe is no picture either: a print would wait on it for ever.
    const std::string pipe = ::testing::TempDir() + "logo_pipe.png";
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        int radio;
        std::string typed;
        const char* refusal; // null: accepted
        int kind;            // after OK
    };
    const Case cases[] = {
        {IDC_LOGO_OTHER_PICTURE, file, nullptr, LogoOtherPicture},
        {IDC_LOGO_OTHER_PICTURE, "", nullptr, LogoOtherPicture},
        {IDC_LOGO_OTHER_PICTURE, missing, "does not exist", 0},
        {IDC_LOGO_OTHER_PICTURE, folder, "is not a file.", 0},
        // Another kind keeps a name that is not there yet, but still no folder.
        {IDC_LOGO_DEFAULT, missing, nullptr, LogoDefault},
        {IDC_LOGO_CUSTOM, folder, "is not a file.", 0},
        {IDC_LOGO_OTHER_PICTURE, pipe, "for read access.\n\nOnly an ordinary file can be read, and this is a pipe.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " / " + std::to_string(c.radio));
        CLogoBox* box = m_logo;
        box->m_settings.Reset();
        box->m_settings.m_strPictureFile = "kept.png";
        VlDialogScript script;
        bool stayed = false;
        script.OnDialog([&](CDialog* d) {
            CWnd* p = SheetOf(d)->GetActivePage();
            Click(p, c.radio);
            // The name is typed while its edit is enabled, as a user must.
            Click(p, IDC_LOGO_OTHER_PICTURE);
            Clear(p, IDC_LOGO_PICTURE_FILE);
            TypeInto(p, IDC_LOGO_PICTURE_FILE, c.typed.c_str());
            Click(p, c.radio);
            Click(d, IDOK);
            stayed = StillOpen(d);
            if (stayed)
                Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        if (c.refusal)
            script.AnswerMessageBox(IDOK, c.refusal);
        const BOOL changed = Show(box, script);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(stayed, c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_FALSE(changed);
            EXPECT_STREQ(box->m_settings.m_strPictureFile, "kept.png");
        } else {
            EXPECT_TRUE(changed);
            EXPECT_EQ(box->m_settings.m_nKind, c.kind);
            EXPECT_STREQ(box->m_settings.m_strPictureFile, c.typed.c_str());
        }
    }
    std::remove(pipe.c_str());
}

// A picture name typed with characters the markup gives a meaning to (comma, underscore,
// square bracket, opening brace) reaches the drawn logo as the file name the user typed.
TEST_F(BoxTextPagesTest, AMarkupCharacterTypedInThePictureNameStaysPartOfTheName)
{
    const std::string picture = MakeFile("my_logo,[2]{draft.png");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        Click(p, IDC_LOGO_OTHER_PICTURE);
        TypeInto(p, IDC_LOGO_PICTURE_FILE, picture.c_str());
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_logo, script));
    ASSERT_STREQ(m_logo->m_settings.m_strPictureFile, picture.c_str());

    Canvas canvas(400, 300);
    m_logo->PrepareContent(&m_dogs->m_reg, 0x100000);
    CSize size;
    m_logo->MeasureContent(size, &m_dogs->m_reg, &m_form, &canvas.m_dc, CSize(200, -1), -1, -1);
    const CMarkupLayout* layout = m_logo->GetSlots().GetLayout(Centre);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->m_elements.GetSize(), 1);
    const auto* drawn = dynamic_cast<const CMarkupPicture*>(layout->m_elements[0]);
    ASSERT_NE(drawn, nullptr);
    EXPECT_STREQ(drawn->m_fileName, picture.c_str());
}

// The custom logo typed on the page is what the box draws, in the corner it was typed in.
TEST_F(BoxTextPagesTest, TheCustomLogoTypedLandsInTheDrawnBox)
{
    Canvas canvas(400, 300);
    const LONG dog = m_dogs->AddDog("Rex");
    m_text->m_text.m_strText.Empty();
    // The default logo with no preferences set: its notice fills the centre.
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        Click(p, IDC_LOGO_CUSTOM);
        Clear(p, kAreaTextIds[Centre]);
        TypeInto(p, kAreaTextIds[SouthEast], "WWMM");
        Choose(p, kAreaStyleIds[SouthEast], "Default");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_logo, script));
    Draw(canvas, dog);
    const CRect ink = canvas.InkBounds();
    ASSERT_FALSE(ink.IsRectEmpty());
    // Inside the logo box (0..200, 0..120), in its bottom right corner.
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 200);
    EXPECT_GE(ink.top, 60);
    EXPECT_LE(ink.bottom, 120);
}

// ---- The Contents page ------------------------------------------------------------------

TEST_F(BoxTextPagesTest, TheContentsPageShowsTheBoxText)
{
    m_text->m_text.m_strText = "Name: <Name>";
    m_text->m_text.m_strStyleName = "Letter";
    m_text->m_text.m_nJustification = 1;
    m_text->m_text.m_nPosition = 0;
    m_text->m_text.m_nSideways = 1;
    VlDialogScript script;
    std::vector<std::string> tabs;
    int first = -1;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < SheetOf(d)->GetPageCount(); ++i)
            tabs.emplace_back(SheetOf(d)->GetTabText(i).GetString());
        first = SheetOf(d)->GetActiveIndex();
        CWnd* p = SheetOf(d)->GetActivePage();
        EXPECT_STREQ(GetText(p, IDC_CONTENTS_TEXT), "Name: <Name>");
        EXPECT_STREQ(Selected(p, IDC_CONTENTS_JUSTIFICATION), "Centre Justified");
        EXPECT_STREQ(Selected(p, IDC_CONTENTS_POSITION), "Centre");
        EXPECT_STREQ(Selected(p, IDC_CONTENTS_STYLE), "Letter");
        EXPECT_TRUE(Checked(p, IDC_CONTENTS_SIDEWAYS));
        EXPECT_EQ(Items(p, IDC_CONTENTS_POSITION),
                  (std::vector<std::string>{"Centre", "North", "South", "East", "West", "North-East", "North-West",
                                            "South-East", "South-West"}));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Border", "&Contents"}));
    EXPECT_EQ(first, 2);
}

TEST_F(BoxTextPagesTest, TheContentsPagesEditsReachTheBoxOnOk)
{
    m_text->m_text.m_strText = "Old";
    m_text->m_text.m_nTidyBlankLines = 1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        TypeInto(p, IDC_CONTENTS_TEXT, "{b+}Name:{b-} <Name>  ");
        Choose(p, IDC_CONTENTS_JUSTIFICATION, "Right Justified");
        Choose(p, IDC_CONTENTS_POSITION, "South-East");
        Choose(p, IDC_CONTENTS_STYLE, "Letter");
        Click(p, IDC_CONTENTS_SIDEWAYS);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_text, script));
    const CBoxText& t = m_text->m_text;
    EXPECT_STREQ(t.m_strText, "{b+}Name:{b-} <Name>");
    EXPECT_EQ(t.m_nJustification, 2);
    EXPECT_EQ(t.m_nPosition, 7);
    EXPECT_STREQ(t.m_strStyleName, "Letter");
    EXPECT_TRUE(t.m_nSideways);
    // The option without a control travels unchanged.
    EXPECT_TRUE(t.m_nTidyBlankLines);
}

TEST_F(BoxTextPagesTest, CancelOnTheContentsPageChangesNothing)
{
    m_text->m_text.m_strText = "Old";
    const CString before = m_text->GetSettingsString();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        TypeInto(p, IDC_CONTENTS_TEXT, "New");
        Choose(p, IDC_CONTENTS_POSITION, "North");
        Click(p, IDC_CONTENTS_SIDEWAYS);
        EXPECT_TRUE(SheetOf(d)->SetActivePage(0));
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_STREQ(m_text->GetSettingsString(), before);
}

TEST_F(BoxTextPagesTest, AmericanUsersReadCenter)
{
    const auto previous = vl::services::SetAmericanEnglishHook([]() -> BOOL { return TRUE; });
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        EXPECT_EQ(Items(p, IDC_CONTENTS_JUSTIFICATION),
                  (std::vector<std::string>{"Left Justified", "Center Justified", "Right Justified"}));
        EXPECT_EQ(Items(p, IDC_CONTENTS_POSITION).front(), "Center");
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
    vl::services::SetAmericanEnglishHook(previous);
}

// The text typed on the page is what the box draws, where the page put it: a record's
// name at the bottom right of the box after it was at the top left.
TEST_F(BoxTextPagesTest, TheChangedTextLandsInTheDrawnBox)
{
    Canvas canvas(400, 300);
    const LONG dog = m_dogs->AddDog("WWWW MMMM");
    m_logo->m_settings.m_nKind = LogoCustom;
    m_logo->m_settings.m_customAreas.m_strTexts[Centre].Empty();
    m_text->m_text.m_strText = "Old";
    Draw(canvas, dog);
    const CRect before = canvas.InkBounds();
    ASSERT_FALSE(before.IsRectEmpty());
    // Top left of the text box (200..400, 0..120).
    EXPECT_GE(before.left, 200);
    EXPECT_LT(before.right, 300);
    EXPECT_LT(before.bottom, 60);

    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* p = SheetOf(d)->GetActivePage();
        TypeInto(p, IDC_CONTENTS_TEXT, "<Name>");
        Choose(p, IDC_CONTENTS_POSITION, "South-East");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_text, script));
    Draw(canvas, dog);
    const CRect after = canvas.InkBounds();
    ASSERT_FALSE(after.IsRectEmpty());
    // Inside the text box, against its right edge.
    EXPECT_GE(after.left, 200);
    EXPECT_GE(after.right, 390);
    EXPECT_LE(after.right, 400);
    EXPECT_GT(after.top, 60);
    EXPECT_LE(after.bottom, 120);
    // "WWWW MMMM" is wider than "Old".
    EXPECT_GT(after.Width(), before.Width());
}

// ---- The Text Areas page ----------------------------------------------------------------

TEST_F(BoxTextPagesTest, TheTextAreasPageShowsAndTakesBackTheAreas)
{
    auto* box = new CMultipartTextBox;
    box->m_props.m_strName = "Areas";
    Place(box, 0);
    box->m_settings.m_areas.m_strTexts[Centre] = "<Name>";
    box->m_settings.m_areas.m_strStyleNames[Centre] = "Letter";
    VlDialogScript script;
    std::vector<std::string> tabs;
    int first = -1;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < SheetOf(d)->GetPageCount(); ++i)
            tabs.emplace_back(SheetOf(d)->GetTabText(i).GetString());
        first = SheetOf(d)->GetActiveIndex();
        CWnd* p = SheetOf(d)->GetActivePage();
        EXPECT_STREQ(GetText(p, kAreaTextIds[Centre]), "<Name>");
        EXPECT_STREQ(Selected(p, kAreaStyleIds[Centre]), "Letter");
        EXPECT_STREQ(Selected(p, kAreaJustificationIds[West]), "Left Justified");
        // Every area can be edited: there is no kind to choose here.
        EXPECT_TRUE(Enabled(p, kAreaTextIds[SouthEast]));
        TypeInto(p, kAreaTextIds[West], "Sire: <FatherName>");
        Choose(p, kAreaStyleIds[West], "Logo");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(box, script));
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Border", "&Text Areas"}));
    EXPECT_EQ(first, 2);
    const CBoxTextAreas& a = box->m_settings.m_areas;
    EXPECT_STREQ(a.m_strTexts[West], "Sire: <FatherName>");
    EXPECT_STREQ(a.m_strStyleNames[West], "Logo");
    EXPECT_STREQ(a.m_strTexts[Centre], "<Name>");
}

// Only a justification changed: the box is changed, and in that one place only.
TEST_F(BoxTextPagesTest, AJustificationAloneChangesTheMultipartBox)
{
    auto* box = new CMultipartTextBox;
    box->m_props.m_strName = "Areas";
    Place(box, 0);
    box->m_settings.m_areas.m_strTexts[East] = "East";
    CBoxTextAreas expected;
    expected.Copy(box->m_settings.m_areas);
    expected.m_nJustifications[East] = 2;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Choose(SheetOf(d)->GetActivePage(), kAreaJustificationIds[East], "Right Justified");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(box, script));
    EXPECT_TRUE(box->m_settings.m_areas.IsEqual(expected));

    // Looking again without an edit changes nothing; neither does an edit cancelled.
    VlDialogScript look;
    look.OnDialog([&](CDialog* d) {
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(box, look));
    VlDialogScript cancel;
    cancel.OnDialog([&](CDialog* d) {
        TypeInto(SheetOf(d)->GetActivePage(), kAreaTextIds[North], "Not kept");
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(box, cancel));
    EXPECT_TRUE(box->m_settings.m_areas.IsEqual(expected));
}

// ---- The Custom Text dialog -------------------------------------------------------------

// The caller's areas go in, the typed ones come out after OK; Cancel leaves the working
// copy as it went in.
TEST_F(BoxTextPagesTest, TheCustomTextDialogEditsItsWorkingCopy)
{
    CCustomTextDlg dlg(&m_dogs->m_doc, nullptr);
    EXPECT_TRUE(dlg.m_areas.IsEqual(CBoxTextAreas()));
    dlg.m_strCaption = "Custom Text";
    dlg.m_areas.m_strTexts[NorthEast] = "<Name>";
    dlg.m_areas.m_strStyleNames[NorthEast] = "Letter";
    VlDialogScript script;
    CString caption;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        EXPECT_STREQ(GetText(d, kAreaTextIds[NorthEast]), "<Name>");
        EXPECT_STREQ(Selected(d, kAreaStyleIds[NorthEast]), "Letter");
        EXPECT_STREQ(Selected(d, kAreaJustificationIds[South]), "Centre Justified");
        TypeInto(d, kAreaTextIds[South], "Bred by Ann Smith");
        Choose(d, kAreaJustificationIds[South], "Left Justified");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(caption, "Custom Text");
    EXPECT_STREQ(dlg.m_areas.m_strTexts[South], "Bred by Ann Smith");
    EXPECT_EQ(dlg.m_areas.m_nJustifications[South], 0);
    EXPECT_STREQ(dlg.m_areas.m_strTexts[NorthEast], "<Name>");
    EXPECT_STREQ(dlg.m_areas.m_strStyleNames[NorthEast], "Letter");

    CCustomTextDlg cancelled(&m_dogs->m_doc, nullptr);
    cancelled.m_areas.m_strTexts[Centre] = "Kept";
    VlDialogScript cancel;
    cancel.OnDialog([&](CDialog* d) {
        TypeInto(d, kAreaTextIds[Centre], "Typed");
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_STREQ(cancelled.m_areas.m_strTexts[Centre], "Kept");
}
