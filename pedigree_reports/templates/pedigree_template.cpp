/*
 * Builds the template text for a pedigree entry from the options ticked in a display style.
 * BuildPedigreeTemplate settles the sections, the labels and the option list, then hands over to
 * BuildPedigreeTemplateText. That collects one TemplateItem per ticked option and section, puts
 * the items in the order of the style's stored settings, and writes them either as HTML rows or as
 * bracketed template text. Collecting must be finished before writing starts, because the label
 * column is as wide as the longest label of all items.
 */
#include "pedigree_reports/templates/pedigree_template.h"

#include "core/text/replace.h"
#include "core/text/text_buffer.h"
#include "forms/types/html/html_markup_writer.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::string Str(const char* text) { return text ? text : ""; }

// One detail ready to be written. The second set of texts serves options with two fields, and
// combinedLabel heads both when they read the same. bit links the item to its stored setting in
// OrderBySettings, and always asks for the line without its condition.
struct TemplateItem {
    std::string label, markup, simpleMarkup;
    std::string secondLabel, secondMarkup, secondSimpleMarkup;
    std::string combinedLabel;
    bool always = false;
    int bit = -1;

    // A pair is recognised by its first simple markup, which the template needs for comparing the
    // two fields.
    bool TwoFields() const { return !simpleMarkup.empty(); }
};

// "%s" filled by the parent's prefix and "%%" read as "%", in one scan.
std::string FillPrefix(const std::string& markup, const std::string& prefix)
{
    std::string out;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        // With the prefix "Father", "%sName" becomes "FatherName" and "%%s" becomes "%s". A
        // percent sign before any other character, or at the very end, is copied as it is. What
        // has been put in is not scanned again.
        if (markup[i] == '%' && i + 1 < markup.size() && (markup[i + 1] == 's' || markup[i + 1] == '%')) {
            out += markup[i + 1] == 's' ? prefix : std::string("%");
            ++i;
        } else {
            out += markup[i];
        }
    }
    return out;
}

bool HoldsPlaceholder(const CString& markup) { return markup.Find("%s") >= 0; }

// Sire and Dam take only the options whose markup has a "%s" for the parent, Subject only those
// without. All applies neither test and fills in no prefix.
enum class Pass { Sire, Dam, Subject, All };

void Collect(std::vector<TemplateItem>& items, Pass pass, bool labelled, const DisplayStyle& style,
             const CStyleOptionList& options, bool filtered, int position)
{
    std::string prefix, term;
    if (pass == Pass::Sire || pass == Pass::Dam) {
        // The prefix goes into the field names of the markup and stays fixed; the term goes into
        // the labels and follows the user's wording.
        prefix = pass == Pass::Sire ? "Father" : "Mother";
        term = Str(ExpandedTerms(pass == Pass::Sire ? "~Father~" : "~Mother~"));
    }
    for (int i = 0; i < options.GetCount(); ++i) {
        const CStyleOptionList::Option& option = options.GetOption(i);
        const int bit = options.GetOptionBit(i);
        // An option without a label text is never written, even if its bit is set.
        if (option.texts[0].IsEmpty() || !style.HasOption(bit))
            continue;
        const bool parentOption = HoldsPlaceholder(option.texts[1]);
        if ((pass == Pass::Sire || pass == Pass::Dam) && !parentOption)
            continue;
        if (pass == Pass::Subject && parentOption)
            continue;
        DisplayStyleOptionSetting setting;
        // The style's position goes in first, to stand for an option whose own setting does not
        // supply one.
        setting.m_position = style.m_position;
        options.FindOptionSetting(i, style.m_fields, setting);
        if (filtered && setting.m_position != position)
            continue;

        TemplateItem item;
        item.label = Str(option.texts[0]);
        item.markup = Str(option.texts[1]);
        item.simpleMarkup = Str(option.texts[2]);
        item.secondLabel = Str(option.texts[3]);
        item.secondMarkup = Str(option.texts[4]);
        item.secondSimpleMarkup = Str(option.texts[5]);
        const bool hasSecond = !item.secondMarkup.empty();
        // A label of the user's own replaces both standard labels, so the second is cleared before
        // the text is split.
        if (setting.m_switch1) {
            item.label = Str(setting.m_text);
            item.secondLabel.clear();
            // "Bred by,Kept by" names both fields of a breeder-and-owner option.
            const std::size_t comma = item.label.find(',');
            if (hasSecond && comma != std::string::npos) {
                // The second half is taken before the label is cut, or it would be lost. Only the
                // first comma splits: "A,B,C" gives "A" and "B,C".
                item.secondLabel = item.label.substr(comma + 1);
                item.label.resize(comma);
            }
        }
        // Joined before the parent's term is added, so that the term appears once: "Bred by" and
        // "Kept by" become "Father Bred by/Kept by" and not a text with "Father" in both halves.
        item.combinedLabel = item.label + "/" + item.secondLabel;
        if (pass == Pass::Sire || pass == Pass::Dam) {
            item.markup = FillPrefix(item.markup, prefix);
            item.simpleMarkup = FillPrefix(item.simpleMarkup, prefix);
            if (labelled)
                item.label = term + " " + item.label;
            if (hasSecond) {
                item.secondMarkup = FillPrefix(item.secondMarkup, prefix);
                item.secondSimpleMarkup = FillPrefix(item.secondSimpleMarkup, prefix);
                if (labelled) {
                    item.secondLabel = term + " " + item.secondLabel;
                    item.combinedLabel = term + " " + item.combinedLabel;
                }
            } else {
                item.combinedLabel.clear();
            }
        } else if (!hasSecond) {
            // Without a second field there is nothing to combine. The text left from the joining
            // is cleared, or LongestLabel would count it and widen the column.
            item.combinedLabel.clear();
        }
        item.always = setting.m_switch2 != 0;
        item.bit = bit;
        items.push_back(std::move(item));
    }
}

// Puts items in the order of the stored settings, followed by those without one in the order they
// were collected: items with bits 1, 2, 3 and settings for 3 and 1 give 3, 1, 2.
std::vector<TemplateItem> OrderBySettings(const std::vector<TemplateItem>& items, const DisplayStyle& style)
{
    std::vector<TemplateItem> ordered;
    std::vector<bool> moved(items.size(), false);
    DisplayStyleOptionSetting setting;
    for (int i = 0; i < style.m_fields.GetSize(); ++i) {
        // A stored text that cannot be read is passed over; its item then stays among the rest and
        // is not lost.
        if (!setting.FromText(style.m_fields[i]))
            continue;
        for (std::size_t k = 0; k < items.size(); ++k) {
            // Each setting moves at most one item, the first with its bit that has not moved yet.
            // The moved flags keep an item from being written twice when a bit is stored twice.
            if (!moved[k] && items[k].bit == setting.m_option) {
                moved[k] = true;
                ordered.push_back(items[k]);
                break;
            }
        }
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!moved[k])
            ordered.push_back(items[k]);
    return ordered;
}

std::size_t LongestLabel(const std::vector<TemplateItem>& items)
{
    std::size_t longest = 0;
    // Combined labels count too, since which of the three labels is shown depends on the field
    // values and is not known here.
    for (const TemplateItem& item : items)
        longest = std::max({longest, item.label.size(), item.secondLabel.size(), item.combinedLabel.size()});
    return longest;
}
} // namespace

CString BuildPedigreeTemplateText(int sections, const DisplayStyle& style, BOOL labels,
                                  const CStyleOptionList& options, int layout, BOOL filter, int position,
                                  int labelWidthPercent, const char* labelOpening, const char* labelClosing,
                                  const char* valueOpening, const char* valueClosing)
{
    if (layout < TEMPLATE_LINES || layout > TEMPLATE_HTML_ROWS)
        return CString();
    // The position filter applies only to layouts up to TEMPLATE_ONE_LINE, so this test depends on
    // the order of the layout constants.
    const bool filtered = filter && layout <= TEMPLATE_ONE_LINE;
    std::vector<TemplateItem> collected;
    if (sections == 0) {
        Collect(collected, Pass::All, false, style, options, filtered, position);
    } else {
        // The passes run in the fixed order sire, dam, subject. If both flags of a parent are set,
        // it is collected once, with labels that name the parent.
        if (sections & (TEMPLATE_SIRE_LABELLED | TEMPLATE_SIRE))
            Collect(collected, Pass::Sire, (sections & TEMPLATE_SIRE_LABELLED) != 0, style, options, filtered,
                    position);
        if (sections & (TEMPLATE_DAM_LABELLED | TEMPLATE_DAM))
            Collect(collected, Pass::Dam, (sections & TEMPLATE_DAM_LABELLED) != 0, style, options, filtered,
                    position);
        if (sections & TEMPLATE_SUBJECT)
            Collect(collected, Pass::Subject, false, style, options, filtered, position);
    }
    // With no items the result is an empty text and not an empty pair of brackets.
    if (collected.empty())
        return CString();
    const std::vector<TemplateItem> items = OrderBySettings(collected, style);

    if (layout == TEMPLATE_HTML_ROWS) {
        CHtmlMarkupWriter writer;
        for (const TemplateItem& item : items) {
            const BOOL always = item.always ? TRUE : FALSE;
            if (!item.TwoFields() && labels)
                writer.WriteLabelledValueRow(labelOpening, labelClosing, valueOpening, valueClosing,
                                             labelWidthPercent, item.label.c_str(), item.markup.c_str(), always);
            else if (!item.TwoFields())
                writer.WriteValueRow(valueOpening, valueClosing, item.markup.c_str());
            else if (labels)
                writer.WriteLabelledAlternativeRow(labelOpening, labelClosing, valueOpening, valueClosing,
                                                   labelWidthPercent, item.label.c_str(), item.markup.c_str(),
                                                   item.simpleMarkup.c_str(), item.secondLabel.c_str(),
                                                   item.secondMarkup.c_str(), item.secondSimpleMarkup.c_str(),
                                                   item.combinedLabel.c_str(), always);
            else
                writer.WriteAlternativeValueRow(valueOpening, valueClosing, item.markup.c_str(),
                                                item.simpleMarkup.c_str(), item.secondMarkup.c_str(),
                                                item.secondSimpleMarkup.c_str());
        }
        return writer.GetText();
    }

    const std::size_t longest = labels ? LongestLabel(items) : 0;
    // The tab position in whole numbers, multiplied before dividing: a longest label of 15
    // characters gives 15 * 12 / 10 + 4 = 22. Written as 12 / 10 first, the factor would shrink to
    // 1.
    const std::string indent = std::to_string(longest * 12 / 10 + 4);
    auto labelPart = [&](const std::string& label) { return labels && !label.empty() ? label + ": " : std::string(); };
    auto paddedLabel = [&](const std::string& label) {
        if (!labels)
            return std::string();
        std::string text = label.empty() ? std::string() : label + ":";
        // The column is two wider than the longest label, for the colon and at least one space.
        // With a longest label of 15, "Bred by:" is filled up to 17 characters; an empty label
        // gives 17 spaces, so its value still lines up.
        text.resize(std::max(text.size(), longest + 2), ' ');
        return text;
    };
    auto conditional = [](const std::string& label, const std::string& markup) {
        // For the label "Name: " and the markup X this gives [e,[mName: ]% with a line end, then
        // ,[mX]]. The line end belongs to the conditional part, next to the label.
        return "[e,[m" + label + "]%\r\n,[m" + markup + "]]";
    };
    // One detail with the given label and markup, as the layout writes it.
    auto detail = [&](const std::string& label, const std::string& markup, bool always) -> std::string {
        // An item marked always is written plainly with its line end, the others in the
        // conditional form; TEMPLATE_LINES uses the conditional form for both.
        switch (layout) {
        case TEMPLATE_LINES: return conditional(labelPart(label), markup);
        case TEMPLATE_TABBED:
            if (!labels)
                return always ? markup + "\r\n" : conditional("", markup);
            if (always)
                return "{L" + indent + "}" + labelPart(label) + "{t}" + markup + "{L0}\r\n";
            return "[e,[m{L" + indent + "}" + labelPart(label) + "{t}]%{L0}\r\n,[m" + markup + "]]";
        case TEMPLATE_PLAIN_TEXT:
            return always ? paddedLabel(label) + markup + "\r\n" : conditional(paddedLabel(label), markup);
        default: return always ? labelPart(label) + markup + "\r\n" : conditional(labelPart(label), markup);
        }
    };

    std::string text;
    // The tab stop is set once at the start and has to match the indent that each labelled line
    // uses.
    if (layout == TEMPLATE_TABBED && labels)
        text = "{T" + indent + "}";
    text += layout == TEMPLATE_ONE_LINE ? "[, j" : "[\r\nj";
    for (const TemplateItem& item : items) {
        if (!item.TwoFields()) {
            text += "[m" + detail(item.label, item.markup, item.always) + "]";
            continue;
        }
        // The pair shows once under the combined label when both fields read the same.
        text += "[s[m" + item.simpleMarkup + "],[m" + item.secondSimpleMarkup + "],[m" +
            detail(item.combinedLabel, item.markup, item.always) + "],[m" +
            detail(item.label, item.markup, item.always) + detail(item.secondLabel, item.secondMarkup, item.always) +
            "]]";
    }
    text += "]";
    // Plain text returns before the replacement below, because its columns are made of real
    // spaces.
    if (layout == TEMPLATE_PLAIN_TEXT)
        return CString(text.c_str());
    // Hard spaces: a label never breaks from its value.
    CLargeTextBuffer buffer;
    buffer.Assign(text.c_str());
    // The replacement covers the whole text, so spaces in the markup and in the opening bracket
    // part change as well as those in the labels.
    return ReplaceCharInBuffer(buffer, ' ', '_');
}

CString BuildPedigreeTemplate(int sections, int formSubjectCode, const DisplayStyle& style, int layout, BOOL filter,
                              int position, int labelWidthPercent, const char* labelOpening,
                              const char* labelClosing, const char* valueOpening, const char* valueClosing)
{
    const int kind = GetPedigreeKind(formSubjectCode);
    // For kinds other than animal, zero means both parents with labels and the subject. For an
    // animal it stays zero, and the builder then takes all ticked options in one pass.
    if (kind != PEDIGREE_KIND_ANIMAL && sections == 0)
        sections = TEMPLATE_SIRE_LABELLED | TEMPLATE_DAM_LABELLED | TEMPLATE_SUBJECT;
    // Whether labels are shown is itself an option bit of the style. When it is off, the parent's
    // terms do not appear either, as they are part of the labels.
    const BOOL labels = style.HasOption(kIncludeFieldLabelsOption) ? TRUE : FALSE;
    return BuildPedigreeTemplateText(sections, style, labels, GetSubjectOptionList(formSubjectCode), layout, filter,
                                     position, labelWidthPercent, labelOpening, labelClosing, valueOpening,
                                     valueClosing);
}
