// What a user reads on the animal entry pages: every label, once the page has put the
// fields' own names into it, shows whole in the dialog's font.
#include "animals/entry/animal_general_pages.h"
#include "animals/entry/animal_other_pages.h"

#include "platform/drawing/dc.h"
#include "platform/windows/wnd_extras.h"
#include "values/terms_service.h"
#include "tests/animals/entry_page_fixture.h"

#include <string>
#include <vector>

using namespace entrypages;

namespace {

class EntryPageLabels : public EntryPageTest {
protected:
    // The labels of the page whose text is wider than the label: "text (width > room)".
    template <typename Page> std::vector<std::string> CutLabels()
    {
        std::vector<std::string> cut;
        const DWORD animal = Add("Tilly", kSexFemale);
        Edit<Page>(
            animal,
            [&](Page& page) {
                for (CWnd* c = page.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
                    char kind[16] = {};
                    GetClassName(c->GetSafeHwnd(), kind, int(sizeof kind));
                    CString text;
                    c->GetWindowText(text);
                    if (CString(kind).CompareNoCase("Static") != 0 || text.IsEmpty() || !c->IsWindowVisible())
                        continue;
                    text.Remove('&');
                    // The program expands a template's term names as it loads it; the
                    // fixture's pages keep them, so expand them as the user sees them.
                    text = ExpandedTerms(text);
                    CRect room;
                    c->GetClientRect(&room);
                    CClientDC dc(c);
                    CFont* old = dc.SelectObject(c->GetFont());
                    const CSize size = dc.GetTextExtent(text);
                    dc.SelectObject(old);
                    if (size.cx > room.Width())
                        cut.push_back(std::string(text.GetString()) + " (" + std::to_string(size.cx) + " > " +
                                      std::to_string(room.Width()) + ")");
                }
            },
            false);
        return cut;
    }
};

TEST_F(EntryPageLabels, TheGeneralPagesShowTheirLabelsWhole)
{
    EXPECT_EQ(CutLabels<CAnimalGeneralPage>(), std::vector<std::string>{});
    EXPECT_EQ(CutLabels<CAnimalGeneralAdvancedPage>(), std::vector<std::string>{});
    EXPECT_EQ(CutLabels<CAnimalMorePage>(), std::vector<std::string>{});
}

} // namespace
