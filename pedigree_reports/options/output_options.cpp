/*
 * Turns static tables of option rows into the lists that choosers and markup generators read. Each
 * Build function keeps one static list and fills it on first use. The Fill functions walk the
 * rows, skip the headers and ask ContextBefore for the tab, group and flags that the headers above
 * an option give it. Row bits become four 64-bit masks, and FormatOutputOptionHelp composes the
 * help. GetSubjectOptionList picks a subject list from the form subject code.
 */
#include "pedigree_reports/options/output_options.h"

#include "core/text/replace.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <array>

namespace {
// The table's first tab has no header row of its own; the chooser still titles its page.
constexpr char kFirstTabName[] = "General";

// Puts the bit into one of four 64-bit words: bit 70 sets bit 6 of masks[1], since 70 / 64 is 1
// and 70 % 64 is 6. A bit outside 0 to 255 gives four zero masks and never reaches the shift.
std::array<ULONGLONG, 4> MasksOf(int bit)
{
    std::array<ULONGLONG, 4> masks{};
    if (bit >= 0 && bit < 256)
        masks[static_cast<std::size_t>(bit / 64)] = ULONGLONG(1) << (bit % 64);
    return masks;
}

CString DecimalText(DWORD value)
{
    CString text;
    text.Format("%lu", static_cast<unsigned long>(value));
    return text;
}

// What the headers directly before row `index` give it: tab and group names and flags.
struct HeaderContext {
    CString tab, group;
    DWORD flags = 0;
    bool anyTab = false;
};

// Walks upwards from the option and stops at the first row that is itself an option, so an option
// directly below another one gets empty names and no flags. The flags of the whole run of headers
// are combined, while for names the header nearest to the option wins.
template <typename Row> HeaderContext ContextBefore(std::span<const Row> rows, std::size_t index)
{
    HeaderContext context;
    for (std::size_t i = index; i > 0 && rows[i - 1].bit < 0; --i) {
        const Row& header = rows[i - 1];
        context.flags |= header.flags;
        // An unnamed header still gives its flags but leaves the name open for a header further
        // up.
        const bool named = header.label && *header.label;
        if ((header.flags & OUTPUT_ROW_TAB) && named && !context.anyTab) {
            context.tab = header.label;
            context.anyTab = true;
        }
        if ((header.flags & OUTPUT_ROW_GROUP) && named && context.group.IsEmpty())
            context.group = header.label;
    }
    return context;
}
} // namespace

CString FormatOutputOptionHelp(const char* help, const char* defaultLabel, const char* markup)
{
    if (!help || !*help)
        return CString();
    if (help[0] == '!')
        return CString(help + 1);

    // Only the first "(" splits the help: "the breed (in full)" gives the subject "the breed" and
    // the remark " (in full)", so the sentence starts "Causes the breed to be included (in full)".
    CString whole(help);
    CString subject = whole, remark;
    if (const int open = whole.Find('('); open >= 0) {
        subject = whole.Left(open);
        subject.TrimRight(' ');
        remark = " " + whole.Mid(open);
    }
    // Square brackets in the help stand for round ones that must not split it, so they are
    // converted only after the search for "(".
    for (CString* part : {&subject, &remark}) {
        part->Replace('[', '(');
        part->Replace(']', ')');
    }

    CString defaultPart;
    if (defaultLabel && *defaultLabel)
        defaultPart = "; by default this is '" + CString(defaultLabel) + "'";

    CString advancedPart;
    if (markup && *markup && CString(markup).Find('[') < 0) {
        // The field prefix is left out of the instruction shown: "%sBreed" appears as "Breed".
        const CString instruction = ReplaceAllCopy(ReplaceAllCopy(CString(markup), "%s", ""), "%%", "%");
        advancedPart = "\n\nAdvanced ~Customisation~ Mode: you can achieve the same effect as this option by using "
                       "the following formatting instructions:\n" +
            instruction;
    }

    // Built by joining, never by a format: the parts come from tables and terms.
    const CString text = "Causes " + subject + " to be included" + remark +
        ". If the 'Include Field Labels' option (on the General tab) is turned on, this will be displayed with a "
        "label to the left" +
        defaultPart + ".\n\nClick the Advanced tab to alter the label or the positioning of this field." +
        advancedPart;
    return ExpandedTerms(text);
}

void FillAncestorOptionList(CStyleOptionList& list)
{
    const std::span<const AncestorOptionRow> rows = AncestorOptionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AncestorOptionRow& row = rows[i];
        if (row.bit < 0)
            continue;
        HeaderContext context = ContextBefore(rows, i);
        // Only the first option added can fall back to the fixed tab name; a later option without
        // a tab header passes an empty tab.
        if (list.GetCount() == 0 && context.tab.IsEmpty())
            context.tab = kFirstTabName;
        const CString fieldLabel = ExpandedTerms(row.fieldLabel ? row.fieldLabel : "");
        const CString ids = DecimalText(row.fieldId) + ":" + DecimalText(row.nameFieldId);
        const CString texts[6] = {fieldLabel, row.markup ? row.markup : "", row.simpleMarkup ? row.simpleMarkup : "",
                                  row.fields ? row.fields : "", ids, CString()};
        // These pointers lead into the strings of texts, which must stay alive and unchanged until
        // AddOption returns.
        const char* const textPointers[6] = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
        const CString help = FormatOutputOptionHelp(row.help, fieldLabel, row.markup);
        const std::array<ULONGLONG, 4> masks = MasksOf(row.bit);
        list.AddOption(ExpandedTerms(row.label), context.tab, context.group, masks[0], masks[1], masks[2], masks[3],
                       row.flags | context.flags, textPointers, help);
    }
}

void FillSubjectOptionList(CStyleOptionList& list, std::span<const SubjectOptionRow> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SubjectOptionRow& row = rows[i];
        if (row.bit < 0)
            continue;
        HeaderContext context = ContextBefore(rows, i);
        if (list.GetCount() == 0 && context.tab.IsEmpty())
            context.tab = kFirstTabName;
        const CString fieldLabel = ExpandedTerms(row.fieldLabel ? row.fieldLabel : "");
        const CString secondLabel = ExpandedTerms(row.secondLabel ? row.secondLabel : "");
        const CString texts[6] = {fieldLabel,
                                  row.markup ? row.markup : "",
                                  row.simpleMarkup ? row.simpleMarkup : "",
                                  secondLabel,
                                  row.secondMarkup ? row.secondMarkup : "",
                                  row.secondSimpleMarkup ? row.secondSimpleMarkup : ""};
        const char* const textPointers[6] = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
        // A breeder-and-owner option names both fields and has no one instruction of its own.
        const CString defaultLabel = secondLabel.IsEmpty() ? fieldLabel : fieldLabel + "/" + secondLabel;
        // A null markup makes FormatOutputOptionHelp leave out the Advanced Mode part, while the
        // default label may read "Breeder/Owner".
        const CString help =
            FormatOutputOptionHelp(row.help, defaultLabel, row.secondSimpleMarkup ? nullptr : row.markup);
        const std::array<ULONGLONG, 4> masks = MasksOf(row.bit);
        list.AddOption(ExpandedTerms(row.label), context.tab, context.group, masks[0], masks[1], masks[2], masks[3],
                       row.flags | context.flags, textPointers, help);
    }
}

const CStyleOptionList& BuildAncestorOptionList()
{
    static CStyleOptionList list;
    // The count serves as the "already built" mark. Terms are expanded during this fill, so a
    // change of terminology afterwards does not reach the kept list.
    if (list.GetCount() == 0)
        FillAncestorOptionList(list);
    return list;
}

const CStyleOptionList& BuildPedigreeOptionList()
{
    static CStyleOptionList list;
    if (list.GetCount() == 0)
        FillSubjectOptionList(list, PedigreeOptionRows());
    return list;
}

const CStyleOptionList& BuildLitterPedigreeOptionList()
{
    static CStyleOptionList list;
    if (list.GetCount() == 0)
        FillSubjectOptionList(list, LitterPedigreeOptionRows());
    return list;
}

const CStyleOptionList& BuildTrialMatingPedigreeOptionList()
{
    static CStyleOptionList list;
    if (list.GetCount() == 0)
        FillSubjectOptionList(list, TrialMatingPedigreeOptionRows());
    return list;
}

const CStyleOptionList& GetSubjectOptionList(int formSubjectCode)
{
    // Codes outside 6 to 13 count as animal pedigrees, so an unknown code still gets a list.
    switch (GetPedigreeKind(formSubjectCode)) {
    case PEDIGREE_KIND_LITTER: return BuildLitterPedigreeOptionList();
    case PEDIGREE_KIND_TRIAL_MATING: return BuildTrialMatingPedigreeOptionList();
    default: return BuildPedigreeOptionList();
    }
}
