/*
 * Maps form subject codes to kinds of pedigree and turns a detail variant, a set of bits, into
 * names, lists and default display styles. Both functions that build a default style clear it
 * first, so additions such as SetPictureAboveName have to come after them. Option numbers have a
 * meaning only within one table: the named constants are for ancestors, and the numbers in
 * SetDefaultSubjectStyle depend on the kind of pedigree.
 */
#include "pedigree_reports/options/subject_codes.h"

#include "forms/boxes/picture_box.h"
#include "values/terms_service.h"

namespace {
// Options of the ancestor option table.
constexpr int kAncestorFullTitle = 232;
constexpr int kAncestorAfterTitles = 231;
constexpr int kAncestorFullBreed = 0;
constexpr int kAncestorShortBreed = 1;
constexpr int kAncestorDateOfBirth = 9;
constexpr int kAncestorRegNo = 10;
constexpr int kAncestorVariety = 68;
constexpr int kAncestorPicture1 = 226;

// Clears the range, both ends included, before setting the listed bits; unlisted options outside
// the range keep their state.
void KeepOnly(DisplayStyle& style, int firstBit, int lastBit, std::initializer_list<int> bits)
{
    for (int bit = firstBit; bit <= lastBit; ++bit)
        style.SetOption(bit, false);
    for (int bit : bits)
        style.SetOption(bit);
}

void Select(DisplayStyle& style, std::initializer_list<int> bits)
{
    for (int bit : bits)
        style.SetOption(bit);
}
} // namespace

int GetPedigreeKind(int code)
{
    // Codes 6 to 10 are litters and 11 to 13 trial matings; everything else, negative codes
    // included, counts as an animal.
    if (code >= 6 && code <= 10)
        return PEDIGREE_KIND_LITTER;
    if (code >= 11 && code <= 13)
        return PEDIGREE_KIND_TRIAL_MATING;
    return PEDIGREE_KIND_ANIMAL;
}

// The letters are those the document forms' boxes already store for their related record.
CString FormSubjectCodeToLetter(int code) { return FormatRelationLetter(code); }

BOOL FormSubjectCodeFromLetter(const char* text, int& code) { return ParseRelationLetter(text, code); }

CString GetSubjectFieldPrefix(int code)
{
    return GetPedigreeKind(code) == PEDIGREE_KIND_ANIMAL ? CString() : CString("Father");
}

CString GetDetailVariantName(int variant)
{
    // This variant has no breed bit, so without the early return it would be named as a variety.
    if (variant == DETAIL_IMPORTABLE)
        return "Importable";
    CString name = ExpandedTerms((variant & DETAIL_FULL_BREED) ? "~FullBreed~" : "~Variety~");
    CString extras;
    // The order here is the order within the name: variant 0x61 gives the full breed term followed
    // by " + Reg. No.s & Inbreeding".
    const std::pair<int, const char*> parts[] = {
        {DETAIL_REGISTRATION, "Reg. No.s"}, {DETAIL_INBREEDING, "Inbreeding"}, {DETAIL_PREDICTED_PHENOTYPES, "Predicted Phenotypes"}};
    for (const auto& [bit, text] : parts) {
        if (!(variant & bit))
            continue;
        if (!extras.IsEmpty())
            extras += " & ";
        extras += text;
    }
    if (!extras.IsEmpty())
        name += " + " + extras;
    return name;
}

// Fills three parallel arrays, where one index describes one variant. With options 0 the codes
// come out as 2, 0x61, 0x21, 0x41, 1, 0x62, 0x22, 0x42: the default is held back in the loops and
// inserted in front at the end.
void ListPedigreeDetailVariants(CUIntArray& codes, CStringArray& names, CUIntArray& flags, int options)
{
    codes.RemoveAll();
    names.RemoveAll();
    flags.RemoveAll();
    const int defaultVariant = GetDefaultDetailVariant();
    bool sawDefault = false;
    const bool predictions = (options & LIST_VARIANTS_PREDICTIONS) != 0;
    for (int breed : {DETAIL_FULL_BREED, DETAIL_VARIETY}) {
        for (int predicted : {DETAIL_PREDICTED_PHENOTYPES, 0}) {
            if (predicted && !predictions)
                continue;
            for (int registration : {DETAIL_REGISTRATION, 0}) {
                for (int inbreeding : {DETAIL_INBREEDING, 0}) {
                    // Adding works like combining with | because each part is zero or a bit of its
                    // own.
                    const int variant = breed + predicted + registration + inbreeding;
                    if (variant == defaultVariant) {
                        sawDefault = true;
                        continue;
                    }
                    codes.Add(static_cast<UINT>(variant));
                    names.Add(GetDetailVariantName(variant));
                    flags.Add((variant & (DETAIL_FULL_BREED | DETAIL_PREDICTED_PHENOTYPES)) ? 0u : 1u);
                }
            }
        }
    }
    if (options & LIST_VARIANTS_IMPORTABLE) {
        codes.Add(DETAIL_IMPORTABLE);
        names.Add(GetDetailVariantName(DETAIL_IMPORTABLE));
        flags.Add(1);
    }
    if (sawDefault) {
        codes.InsertAt(0, static_cast<UINT>(defaultVariant));
        names.InsertAt(0, GetDetailVariantName(defaultVariant));
        flags.InsertAt(0, 1u);
    }
}

// The inbreeding and prediction bits have no effect on ancestors. Under variant 0x21, generation 3
// gets the short breed (1) and the registration number (10), but neither title option, as those
// end at generations 1 and 2.
void ApplyDetailVariantToGeneration(int variant, int generation, int /*generationCount*/, DisplayStyle& style)
{
    style.Clear();
    if (generation == 0 || generation == 1)
        style.SetOption(kAncestorFullTitle);
    if (generation >= 0 && generation <= 2)
        style.SetOption(kAncestorAfterTitles);
    if (variant == DETAIL_IMPORTABLE) {
        // The title options 231 and 232 lie above 127 and so survive this clearing. The three
        // details are set whatever the generation.
        KeepOnly(style, 0, 127, {kAncestorFullBreed, kAncestorDateOfBirth, kAncestorRegNo});
        return;
    }
    // The full breed wins if both breed bits are set; from generation 6 on no breed option is
    // chosen.
    if (variant & DETAIL_FULL_BREED) {
        if (generation >= 0 && generation <= 2)
            style.SetOption(kAncestorFullBreed);
        else if (generation >= 3 && generation <= 5)
            style.SetOption(kAncestorShortBreed);
    } else if (variant & DETAIL_VARIETY) {
        if (generation >= 0 && generation <= 5)
            style.SetOption(kAncestorVariety);
    }
    if ((variant & DETAIL_REGISTRATION) && generation >= 0 && generation <= 4)
        style.SetOption(kAncestorRegNo);
}

void SetPictureAboveName(DisplayStyle& style) { style.SetOption(kAncestorPicture1); }

// The code first fixes the position, the base options and a rule; the rule then adds options for
// the variant from its own table. Registration is option 13 under Pedigree but 12 under the other
// two rules, and inbreeding is 26 against 19, so numbers cannot be copied between rules.
void SetDefaultSubjectStyle(int code, int variant, DisplayStyle& style)
{
    style.Clear();
    enum class Rule { None, Pedigree, Litter, TrialMating } rule = Rule::None;
    switch (code) {
    case 1:
    case 2: style.m_position = 8; Select(style, {31, 8, 9, 230}); rule = Rule::Pedigree; break;
    case 3: style.m_position = 8; Select(style, {31, 8, 9, 69}); rule = Rule::Pedigree; break;
    case 4: style.m_position = 6; Select(style, {31, 8, 9}); rule = Rule::Pedigree; break;
    case 5: style.m_position = 0; Select(style, {31, 8, 9}); rule = Rule::Pedigree; break;
    case 6: style.m_position = 6; Select(style, {31, 8}); rule = Rule::Litter; break;
    case 7:
    case 9: style.m_position = 0; Select(style, {31, 8}); rule = Rule::Litter; break;
    case 8: style.m_position = 0; Select(style, {31, 8, 217}); rule = Rule::Litter; break;
    case 10: style.m_position = 8; Select(style, {31, 8, 217}); rule = Rule::Litter; break;
    case 11: style.m_position = 8; Select(style, {31}); rule = Rule::TrialMating; break;
    case 12: style.m_position = 6; Select(style, {31, 230}); rule = Rule::TrialMating; break;
    case 13: style.m_position = 0; Select(style, {31}); rule = Rule::TrialMating; break;
    default: return;
    }
    const bool fullBreed = (variant & DETAIL_FULL_BREED) != 0;
    const bool varietyBreed = !fullBreed && (variant & DETAIL_VARIETY) != 0;
    switch (rule) {
    case Rule::Pedigree:
        Select(style, {223, 206, 224, 67, 68});
        if (variant == DETAIL_IMPORTABLE)
            break;
        if (fullBreed)
            Select(style, {0});
        if (varietyBreed)
            Select(style, {64, 2});
        if (variant & DETAIL_REGISTRATION)
            Select(style, {13});
        if (variant & DETAIL_INBREEDING)
            Select(style, {26});
        break;
    case Rule::Litter:
        Select(style, {200, 231, 232, 67, 68});
        if (fullBreed)
            Select(style, {0});
        if (varietyBreed)
            Select(style, {64, 2});
        if (variant & DETAIL_PREDICTED_PHENOTYPES)
            Select(style, {25});
        if (variant & DETAIL_REGISTRATION)
            Select(style, {12});
        if (variant & DETAIL_INBREEDING)
            Select(style, {19});
        break;
    case Rule::TrialMating:
        Select(style, {68, 69});
        // Works on bits 192 to 255 only, so 31, 68 and 69 stay set. Option 230 ends up on for
        // codes 11 and 13 too, although only 12 selected it above.
        KeepOnly(style, 192, 255, {206, 223, 224, 230});
        if (fullBreed)
            Select(style, {0});
        if (varietyBreed)
            Select(style, {65, 66});
        if (variant & DETAIL_PREDICTED_PHENOTYPES)
            Select(style, {32});
        if (variant & DETAIL_REGISTRATION)
            Select(style, {12});
        if (variant & DETAIL_INBREEDING)
            Select(style, {19});
        break;
    case Rule::None: break;
    }
    if (code == 1 || code == 2 || code == 5) {
        // GC# and the legs move to the lower right corner of the details, and so to the
        // front of the emitted order.
        for (int bit : {68, 66, 11, 67}) {
            // Must follow the switch, which settles what is selected; an option that is off gets
            // no setting. Code 2 with variant 2 has only 68 and 67 of these, so two settings are
            // added, in that order.
            if (!style.HasOption(bit))
                continue;
            DisplayStyleOptionSetting setting;
            setting.m_option = bit;
            setting.m_position = 7;
            style.m_fields.Add(setting.ToText());
        }
    }
}
