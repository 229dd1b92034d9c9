/*
 * Fills the global word lists, letters, fonts, pens, brushes and icon lists that the rest of the
 * program reads, and releases drawing objects at the end. InitSharedWordLists works in numbered
 * steps whose order matters: letters are settled before the input lists quote them, base fonts
 * exist before others are derived from them, and the icon size is set before the icon lists are
 * built. Texts come from the term dictionary through ExpandTerms, with built-in texts behind many
 * of them. Hooks for the higher subsystems must be set before the start-up call, which runs them
 * last.
 */
#include "core/process/shared_objects.h"

#include "core/files/text_files.h"
#include "core/desktop/shared_drawing.h"
#include "core/process/globals.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"

#include <cstring>

CString g_strWeekdaysAbbrev, g_strWeekdays, g_strMonthsAbbrev, g_strMonths;
// The same calendar texts split into items. With the built-in texts index 0 is Sunday or January.
CStringArray g_saWeekdaysAbbrev, g_saWeekdays, g_saMonthsAbbrev, g_saMonths;

CString g_strMaleAnimal, g_strFemaleAnimal, g_strMaleAnimals, g_strFemaleAnimals, g_strEntire, g_strNeuter, g_strMale,
    g_strFemale, g_strMales, g_strFemales, g_strYes, g_strNo, g_strTrue, g_strFalse, g_strNone, g_strDontKnow,
    g_strDontCare, g_strUnknown, g_strUndefined;
// One letter for each word above. They come from the "Letter" terms or the defaults in kWords, and
// clashing pairs are reset, so a letter need not be the first one of its word.
char g_chMaleAnimalLetter, g_chFemaleAnimalLetter, g_chMaleAnimalsLetter, g_chFemaleAnimalsLetter, g_chEntireLetter,
    g_chNeuterLetter, g_chMaleLetter, g_chFemaleLetter, g_chMalesLetter, g_chFemalesLetter, g_chYesLetter,
    g_chNoLetter, g_chTrueLetter, g_chFalseLetter, g_chNoneLetter, g_chDontKnowLetter, g_chDontCareLetter,
    g_chUnknownLetter, g_chUndefinedLetter;

// Choices hold the texts to pick from, inputs the comma-separated forms of each answer. Index 0
// and 1 mean the same in both: No and Yes, or female and male. The third choice has no input
// entry.
CStringArray g_saYesNoChoices, g_saYesNoInputs, g_saAnimalSexChoices, g_saAnimalSexInputs, g_saAnimalsSexChoices,
    g_saAnimalsSexInputs;

CFont g_fontSystem, g_fontGui, g_fontGuiBold, g_fontGuiSmall, g_fontGuiSmallBold, g_fontGuiLargeBold,
    g_fontFixedSystem, g_fontFixedGui, g_fontMenu;
LOGFONT g_lfGui, g_lfMenu;
// Filled only when start-up gets a screen-compatible device context, otherwise they stay zero.
TEXTMETRIC g_tmSystem, g_tmGui, g_tmMenu;
CBrush g_brushBlack, g_brushWhite, g_brushHollow;
CPen g_penBlack, g_penNull;
// Zero until start-up sets them. BuildIconImageLists divides by the width, so it must not run
// earlier.
int g_nIconWidth = 0, g_nIconHeight = 0;
CImageList g_imageListIcons, g_imageListIconsDisabled;

namespace {

// Starts with null members, which is why every call through it is tested first.
SharedObjectHooks g_hooks{};

// The normal icons from the upper rows of bitmap 1351, the greyed ones from the lower
// rows. Any failure leaves the lists empty or without a handle; start-up goes on.
void BuildIconImageLists()
{
    CBitmap strip;
    // The bitmap object takes over the handle and deletes it on every way out.
    if (!strip.Attach(LoadSysColorBitmapById(IDB_BUTTON_IMAGES, nullptr, 0)))
        return;
    BITMAP info{};
    // Both rows must be there: with icons 15 high the bitmap needs at least 30 pixel rows.
    if (!strip.GetBitmap(&info) || info.bmHeight < 2 * g_nIconHeight)
        return;
    // A bitmap 320 wide with icons 16 wide gives 20. The lists start empty and use this count as
    // the step by which they grow.
    const int n = info.bmWidth / g_nIconWidth;
    if (n <= 0 || !g_imageListIcons.Create(g_nIconWidth, g_nIconHeight, ILC_COLOR4 | ILC_MASK, 0, n) ||
        !g_imageListIconsDisabled.Create(g_nIconWidth, g_nIconHeight, ILC_COLOR4 | ILC_MASK, 0, n))
        return;
    CDC source, work;
    CBitmap row;
    if (!source.CreateCompatibleDC(nullptr) || !work.CreateCompatibleDC(nullptr) ||
        !row.CreateCompatibleBitmap(nullptr, info.bmWidth, g_nIconHeight))
        return;
    CBitmap* oldSource = source.SelectObject(&strip);
    CBitmap* oldWork = work.SelectObject(&row);
    const COLORREF magenta = RGB(255, 0, 255);
    work.BitBlt(0, 0, info.bmWidth, g_nIconHeight, &source, 0, 0, SRCCOPY);
    // The bitmap has to leave the device context before Add, because GDI allows a bitmap in only
    // one context at a time and the image list selects it into its own.
    work.SelectObject(oldWork);
    // Magenta pixels become the transparent part of each icon.
    g_imageListIcons.Add(&row, magenta);
    // Without a background colour the icons are drawn with whatever lies behind them showing
    // through.
    g_imageListIcons.SetBkColor(CLR_NONE);
    work.SelectObject(&row);
    // Overwrites the whole row with the greyed icons, read from one icon height further down, so
    // nothing of the first Add is left in it.
    work.BitBlt(0, 0, info.bmWidth, g_nIconHeight, &source, 0, g_nIconHeight, SRCCOPY);
    work.SelectObject(oldWork);
    g_imageListIconsDisabled.Add(&row, magenta);
    g_imageListIconsDisabled.SetBkColor(CLR_NONE);
    source.SelectObject(oldSource);
}

// Passes no maps, so the terms come from the program's dictionary through the terms hook. With the
// default hook an unknown "~Months~" comes back as "Months", not empty, and the steps below test
// for that.
CString Expand(const char* term)
{
    CString result;
    vl::services::ExpandTerms(term, result);
    return result;
}

// Adds to what the list holds: ExtendInputs gathers two entries with two calls, and callers that
// want a fresh list empty it first.
void SplitList(const char* text, CStringArray& list) { SplitStringAtChar(text, list, ',', SPLIT_TRIM, -1, '(', ')'); }

// required is the number of items a usable translation must have. Any other count switches the row
// to fallback.
struct CalendarRow {
    const char* term;
    CString* text;
    CStringArray* list;
    int required;
    const char* fallback;
};

// name yields two terms, "~name~" for the word and "~nameLetter~" for its letter. word and letter
// are the built-in values.
struct WordRow {
    const char* name;
    const char* word;
    char letter;
    CString* wordOut;
    char* letterOut;
};

const WordRow kWords[] = {
    {"MaleAnimal", "Male", 'M', &g_strMaleAnimal, &g_chMaleAnimalLetter},
    {"FemaleAnimal", "Female", 'F', &g_strFemaleAnimal, &g_chFemaleAnimalLetter},
    {"MaleAnimals", "Males", 'M', &g_strMaleAnimals, &g_chMaleAnimalsLetter},
    {"FemaleAnimals", "Females", 'F', &g_strFemaleAnimals, &g_chFemaleAnimalsLetter},
    {"Entire", "Entire", 'E', &g_strEntire, &g_chEntireLetter},
    {"Neuter", "Neuter", 'N', &g_strNeuter, &g_chNeuterLetter},
    {"Male", "Male", 'M', &g_strMale, &g_chMaleLetter},
    {"Female", "Female", 'F', &g_strFemale, &g_chFemaleLetter},
    {"Males", "Males", 'M', &g_strMales, &g_chMalesLetter},
    {"Females", "Females", 'F', &g_strFemales, &g_chFemalesLetter},
    {"Yes", "Yes", 'Y', &g_strYes, &g_chYesLetter},
    {"No", "No", 'N', &g_strNo, &g_chNoLetter},
    {"True", "True", 'T', &g_strTrue, &g_chTrueLetter},
    {"False", "False", 'F', &g_strFalse, &g_chFalseLetter},
    {"None", "None", 'N', &g_strNone, &g_chNoneLetter},
    {"DontKnow", "Don't Know", 'D', &g_strDontKnow, &g_chDontKnowLetter},
    {"DontCare", "Don't Care", 'D', &g_strDontCare, &g_chDontCareLetter},
    {"Unknown", "Unknown", 'U', &g_strUnknown, &g_chUnknownLetter},
    {"Undefined", "Undefined", 'U', &g_strUndefined, &g_chUndefinedLetter},
};

// Builds one input entry, the word and then its letter: "Female" and 'F' give "Female,F".
CString Entry(const CString& word, char letter)
{
    CString text = word;
    text += ',';
    text += letter;
    return text;
}

// Appends the generic entries to the two inputs when none of the generic words occurs in them.
void ExtendInputs(CStringArray& inputs, const CStringArray& genericWords, const CString& femaleEntry,
                  const CString& maleEntry)
{
    // Collects the words of both entries, since a generic word that occurs in either one stops the
    // extension of both. The inputs must already hold the female entry at 0 and the male one at 1.
    CStringArray words;
    SplitList(inputs[0], words);
    SplitList(inputs[1], words);
    for (int i = 0; i < genericWords.GetSize(); ++i)
        if (FindString(words, genericWords[i], TRUE) >= 0)
            return;
    // "Cow,C" and "Bull,B" become "Cow,C,Female,F" and "Bull,B,Male,M". "Mare,M" and "Stallion,S"
    // stay as they are, because a generic "M" would then stand for both sexes.
    inputs[0] += "," + femaleEntry;
    inputs[1] += "," + maleEntry;
}

// A font object must be empty before a new font is created in it, so the old handle goes first.
void CreateFontFrom(CFont& font, const LOGFONT& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

} // namespace

// Replaces all hooks at once. To change one, read the set with GetSharedObjectHooks, alter it and
// pass it back.
void SetSharedObjectHooks(const SharedObjectHooks& hooks) { g_hooks = hooks; }
SharedObjectHooks GetSharedObjectHooks() { return g_hooks; }

// Meant to run once at start-up, after the term, message and shared-object hooks are in place,
// since it calls all three. The result is 1 on every path.
int InitSharedWordLists()
{
    // 1. Calendar texts.
    const CalendarRow calendar[] = {
        {"~WeekdaysAbbrev~", &g_strWeekdaysAbbrev, &g_saWeekdaysAbbrev, 7, "Sun,Mon,Tue,Wed,Thu,Fri,Sat"},
        {"~Weekdays~", &g_strWeekdays, &g_saWeekdays, 7,
         "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
        {"~MonthsAbbrev~", &g_strMonthsAbbrev, &g_saMonthsAbbrev, 12, "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"},
        {"~Months~", &g_strMonths, &g_saMonths, 12,
         "January,February,March,April,May,June,July,August,September,October,November,December"},
    };
    for (const CalendarRow& row : calendar) {
        *row.text = Expand(row.term);
        row.list->RemoveAll();
        SplitList(*row.text, *row.list);
        // Also catches a term that is not in the dictionary: the bare "Weekdays" splits into one
        // item instead of 7, so the built-in names take over.
        if (row.list->GetSize() != row.required) {
            *row.text = row.fallback;
            row.list->RemoveAll();
            SplitList(*row.text, *row.list);
        }
    }
    // 2. Words and letters.
    for (const WordRow& row : kWords) {
        CString term;
        term.Format("~%s~", row.name);
        *row.wordOut = Expand(term);
        if (row.wordOut->IsEmpty())
            *row.wordOut = row.word;
        // An unknown "~YesLetter~" comes back as "YesLetter", nine characters long, so the
        // single-character test rejects it and 'Y' is used.
        term.Format("~%sLetter~", row.name);
        const CString letter = Expand(term);
        *row.letterOut = letter.GetLength() == 1 ? letter[0] : row.letter;
    }
    // 3. Pairs whose letters clash get fixed letters.
    struct Pair {
        char* a;
        char* b;
        char fa, fb;
    } const pairs[] = {{&g_chYesLetter, &g_chNoLetter, 'Y', 'N'},
                       {&g_chTrueLetter, &g_chFalseLetter, 'T', 'F'},
                       {&g_chMaleAnimalLetter, &g_chFemaleAnimalLetter, 'M', 'F'},
                       {&g_chMaleAnimalsLetter, &g_chFemaleAnimalsLetter, 'M', 'F'},
                       {&g_chMaleLetter, &g_chFemaleLetter, 'M', 'F'},
                       {&g_chMalesLetter, &g_chFemalesLetter, 'M', 'F'},
                       {&g_chEntireLetter, &g_chNeuterLetter, 'E', 'N'}};
    // Both letters are replaced, even if one of them would have fitted: 'J' and 'J' for yes and no
    // become 'Y' and 'N'. Only the listed pairs are compared, so "Don't Know" and "Don't Care" may
    // share 'D'. The entries built below quote these letters, so this step has to come first.
    for (const Pair& p : pairs)
        if (*p.a == *p.b)
            *p.a = p.fa, *p.b = p.fb;
    // 4. Yes and no.
    g_saYesNoChoices.RemoveAll();
    // No comes before Yes, so the index equals the truth value, 0 or 1. The inputs below keep the
    // same order.
    g_saYesNoChoices.Add(g_strNo);
    g_saYesNoChoices.Add(g_strYes);
    g_saYesNoChoices.Add(g_strDontKnow);
    g_saYesNoInputs.RemoveAll();
    g_saYesNoInputs.Add(Entry(g_strNo, g_chNoLetter));
    g_saYesNoInputs.Add(Entry(g_strYes, g_chYesLetter));
    // 5. Generic entries of the sexes.
    const CString female = Entry(g_strFemale, g_chFemaleLetter), male = Entry(g_strMale, g_chMaleLetter);
    const CString females = Entry(g_strFemales, g_chFemalesLetter), males = Entry(g_strMales, g_chMalesLetter);
    // Word and letter as separate items, the form in which ExtendInputs looks for them.
    CStringArray singular, plural;
    SplitList(female, singular);
    SplitList(male, singular);
    SplitList(females, plural);
    SplitList(males, plural);
    // 6. One animal.
    g_saAnimalSexChoices.RemoveAll();
    g_saAnimalSexChoices.Add(g_strFemaleAnimal);
    g_saAnimalSexChoices.Add(g_strMaleAnimal);
    g_saAnimalSexChoices.Add(g_strUnknown);
    g_saAnimalSexInputs.RemoveAll();
    g_saAnimalSexInputs.Add(Entry(g_strFemaleAnimal, g_chFemaleAnimalLetter));
    g_saAnimalSexInputs.Add(Entry(g_strMaleAnimal, g_chMaleAnimalLetter));
    ExtendInputs(g_saAnimalSexInputs, singular, female, male);
    // 7. Several animals: extended by the singular generic entries.
    g_saAnimalsSexChoices.RemoveAll();
    g_saAnimalsSexChoices.Add(g_strFemaleAnimals);
    g_saAnimalsSexChoices.Add(g_strMaleAnimals);
    // This text has no global of its own and is expanded only here.
    g_saAnimalsSexChoices.Add(Expand("~Both~"));
    g_saAnimalsSexInputs.RemoveAll();
    g_saAnimalsSexInputs.Add(Entry(g_strFemaleAnimals, g_chFemaleAnimalsLetter));
    g_saAnimalsSexInputs.Add(Entry(g_strMaleAnimals, g_chMaleAnimalsLetter));
    ExtendInputs(g_saAnimalsSexInputs, plural, female, male);
    // 8. Titles.
    g_saTitles.RemoveAll();
    // Fixed English titles that don't go through the dictionary. Only commas separate them, so "Mr
    // & Mrs" stays one item.
    SplitList("Mr,Mrs,Ms,Miss,Lady,Mr & Mrs,Dr & Mrs,Mr & Dr,Messrs,Misses,Mr and Mrs,Sir,Dr,Prof.,Rev.,Professor,"
              "Reverend,Captain,Lord",
              g_saTitles);
    // 9. Countries.
    g_saCountries.RemoveAll();
    const CString countries = Expand("~CountryList~");
    SplitList(countries, g_saCountries);
    // The bare name means the dictionary has no such term. Without this test the list would hold
    // the single country "CountryList".
    if (g_saCountries.GetSize() == 0 || countries == "CountryList") {
        static const char* const kCountries[] = {
            "Mexico",  "NewZealand", "Canada",  "Australia",  "Austria",     "Belgium",  "CzechRepublic", "Denmark",
            "Finland", "France",     "Germany", "Greece",     "Hungary",     "Ireland",  "Italy",         "Luxembourg",
            "Malta",   "Netherlands", "Norway", "Poland",     "Portugal",    "Romania",  "Spain",         "Sweden",
            "Switzerland", "Turkey", "UnitedKingdom", "Russia", "SouthAfrica", "UnitedStates"};
        CString list;
        // Builds one text such as "~Country_Mexico~,~Country_NewZealand~", which is then expanded
        // in a single call and split at the commas.
        for (const char* c : kCountries) {
            if (!list.IsEmpty())
                list += ",";
            list += "~Country_";
            list += c;
            list += "~";
        }
        g_saCountries.RemoveAll();
        SplitList(Expand(list), g_saCountries);
    }
    // 10. Stock objects and the plain pens and brushes.
    g_brushBlack.DeleteObject();
    // Stock objects belong to the system, and deleting one does no harm, so they can be treated
    // like the created pens and brushes.
    g_brushBlack.CreateStockObject(BLACK_BRUSH);
    g_brushWhite.DeleteObject();
    g_brushWhite.CreateStockObject(WHITE_BRUSH);
    g_fontSystem.DeleteObject();
    g_fontSystem.CreateStockObject(SYSTEM_FONT);
    g_fontGui.DeleteObject();
    g_fontGui.CreateStockObject(DEFAULT_GUI_FONT);
    g_penBlack.DeleteObject();
    g_penBlack.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // The null pen draws no outline and the null brush below fills nothing, for shapes that need
    // only one of the two.
    LOGPEN nullPen{PS_NULL, {0, 0}, 0};
    g_penNull.DeleteObject();
    g_penNull.CreatePenIndirect(&nullPen);
    LOGBRUSH hollow{BS_NULL, 0, 0};
    g_brushHollow.DeleteObject();
    g_brushHollow.CreateBrushIndirect(&hollow);
    // 11. The temporary files folder.
    GetTempFilesFolder();
    // 12-16. Screen figures and font descriptions.
    CDC screen;
    // Everything in this block depends on the device context. If it can't be made, the colour
    // depth, metrics and derived fonts are not set here.
    if (screen.CreateCompatibleDC(nullptr)) {
        int bits = screen.GetDeviceCaps(BITSPIXEL) * screen.GetDeviceCaps(PLANES);
        // A 32-bit screen has no more colours than a 24-bit one, so 32 bits times 1 plane is
        // stored as 24, while 8 stays 8.
        g_nScreenColorBits = bits > 24 ? 24 : bits;
        // Text metrics describe the font currently selected, so each font is selected before it is
        // measured. The first one is kept to be put back at the end.
        CFont* previous = screen.SelectObject(&g_fontSystem);
        screen.GetTextMetrics(&g_tmSystem);
        LOGFONT lfSystem{};
        g_fontSystem.GetLogFont(&lfSystem);
        screen.SelectObject(&g_fontGui);
        screen.GetTextMetrics(&g_tmGui);
        g_fontGui.GetLogFont(&g_lfGui);

        LOGFONT lf{};
        // Only height and face are given. The other fields stay zero, which leaves width and
        // weight to the system's defaults.
        lf.lfHeight = lfSystem.lfHeight;
        std::strcpy(lf.lfFaceName, "Courier New");
        CreateFontFrom(g_fontFixedSystem, lf);
        lf = LOGFONT{};
        lf.lfHeight = g_lfGui.lfHeight;
        std::strcpy(lf.lfFaceName, "Courier New");
        CreateFontFrom(g_fontFixedGui, lf);
        lf = g_lfGui;
        lf.lfWeight = 700;
        CreateFontFrom(g_fontGuiBold, lf);
        lf = g_lfGui;
        // Multiplies before dividing, as 9 / 10 alone would be 0 in integers. A height of -11
        // gives -99 / 10 = -9, and the large font below gets -132 / 10 = -13.
        lf.lfHeight = g_lfGui.lfHeight * 9 / 10;
        CreateFontFrom(g_fontGuiSmall, lf);
        // lf still has the reduced height here, so this is the small font in bold.
        lf.lfWeight = 700;
        CreateFontFrom(g_fontGuiSmallBold, lf);
        lf = g_lfGui;
        lf.lfHeight = g_lfGui.lfHeight * 12 / 10;
        lf.lfWeight = 700;
        CreateFontFrom(g_fontGuiLargeBold, lf);
        // Menus use the GUI font: the desktop offers no separate menu font description.
        g_lfMenu = g_lfGui;
        CreateFontFrom(g_fontMenu, g_lfMenu);
        screen.SelectObject(&g_fontMenu);
        screen.GetTextMetrics(&g_tmMenu);
        // Takes the menu font out of the context before the context is deleted, so that no shared
        // font stays selected.
        screen.SelectObject(previous);
        screen.DeleteDC();
    }
    // 17. System colours.
    RefreshSystemColors();
    // 18. The prompt about saving settings.
    vl::services::RegisterMessagePrompt("PromptSaveSettings",
                                        "This is the prompt that asks you whether you wish to save changed settings "
                                        "when the program exits\nSave settings prompt",
                                        35, nullptr);
    // 19. Icon size and the icon image lists.
    g_nIconWidth = 16;
    // Width and height must both be set before the next call, which cuts the bitmap by them.
    g_nIconHeight = 15;
    BuildIconImageLists();
    // 20. The higher subsystems' lists.
    if (g_hooks.setPictureCacheLimit)
        g_hooks.setPictureCacheLimit();
    // These run last, when the words, fonts and colours above are ready for them to use. A null
    // hook is skipped.
    if (g_hooks.initCurrencyFormatLists)
        g_hooks.initCurrencyFormatLists();
    if (g_hooks.initDateFormatLists)
        g_hooks.initDateFormatLists();
    return 1;
}

// Call it when nothing draws any more: GDI can't delete a font, pen or brush that is still
// selected into a device context.
void ReleaseSharedObjects()
{
    FreeTempFileTable();
    for (CGdiObject* object : std::initializer_list<CGdiObject*>{
             &g_brushBlack, &g_brushWhite, &g_fontSystem, &g_fontGui, &g_penBlack, &g_fontFixedSystem,
             &g_fontFixedGui, &g_fontGuiBold, &g_fontGuiSmall, &g_fontGuiSmallBold, &g_fontGuiLargeBold})
        object->DeleteObject();
    g_imageListIcons.DeleteImageList();
    g_imageListIconsDisabled.DeleteImageList();
    // Runs at shutdown, so the subsystem that set this hook must still be able to serve it then.
    if (g_hooks.clearPictureCache)
        g_hooks.clearPictureCache();
}
