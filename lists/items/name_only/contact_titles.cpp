/*
 * Describes the contact titles to the shared name-only list code through one constant table, which
 * the list class passes to its base. The table holds pointers to the text functions rather than
 * their results, so it can be built once while the texts are still expanded anew whenever a
 * function is called.
 */
#include "lists/items/name_only/contact_titles.h"

#include "lists/items/named_item_kind.h"

IMPLEMENT_DYNCREATE(CContactTitle, CNameOnlyItem)
IMPLEMENT_DYNAMIC(CContactTitleList, CNameOnlyItemList)

namespace {

// "Lady" stands twice and is kept once.
const char kStandardTitles[] = "Mr,Mr.,Mrs,Mrs.,Ms,Ms.,Miss,Lady,Mr & Mrs,Mr. & Mrs.,Mr and Mrs,Mr. and Mrs.,Sir,Dr,Dr.,"
                               "Prof.,Rev.,Professor,Reverend,Captain,Lord,Lady";

using ContactTitleSteps = NamedItemKindSteps<CContactTitle, &ContactTitleKindName, &ContactTitleDescription>;

NamedItemCallbacks ContactTitleStepTable()
{
    return ContactTitleSteps::Table();
}

} // namespace

const CString& ContactTitleKindName()
{
    // One string serves every call: the returned reference stays valid, but the next call writes
    // the expanded text into it again.
    static CString text;
    return ExpandedInto("Contact ~ContactTitle~", text);
}

const CString& ContactTitlePluralName()
{
    static CString text;
    return ExpandedInto("Contact ~ContactTitles~", text);
}

const CString& ContactTitleDescription()
{
    static CString text;
    return ExpandedInto("This list of standard ~contacttitles~ may be ~customised~ by selecting Contact "
                        "~ContactTitles~... from the Configure menu.", text);
}

const NameOnlyKind& ContactTitleKind()
{
    // The values go by position, so they must follow the field order of NameOnlyKind.
    static const NameOnlyKind kind = {
        &ContactTitleKindName,
        &ContactTitlePluralName,
        &ContactTitleDescription,
        kStandardTitles,
        false, // the titles hold no terms
        false, // only an empty list is filled
        -1,    // no picture
        IDD_NAME_ONLY_PLAIN_LIST,
        true, // "Mr & Mrs", "Mr/Mrs"
        nullptr,
        RUNTIME_CLASS(CContactTitle),
        &ContactTitleStepTable,
    };
    return kind;
}
