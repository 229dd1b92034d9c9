#include "lists/items/name_only/show_lists.h"

#include "lists/items/named_item_kind.h"

IMPLEMENT_DYNCREATE(CPlacing, CNameOnlyItem)
IMPLEMENT_DYNCREATE(CClassType, CNameOnlyItem)
IMPLEMENT_DYNCREATE(CKindOfShow, CNameOnlyItem)
IMPLEMENT_DYNCREATE(CShowStatus, CNameOnlyItem)
IMPLEMENT_DYNAMIC(CPlacingList, CNameOnlyItemList)
IMPLEMENT_DYNAMIC(CClassTypeList, CNameOnlyItemList)
IMPLEMENT_DYNAMIC(CKindOfShowList, CNameOnlyItemList)
IMPLEMENT_DYNAMIC(CShowStatusList, CNameOnlyItemList)

namespace {

// The kind and list names stand as written; the descriptions speak the words of the moment.
template <const char* Text>
const CString& Plain()
{
    static const CString text(Text);
    return text;
}

template <const char* Text>
const CString& Expanded()
{
    static CString text;
    return ExpandedInto(Text, text);
}

const char kPlacingName[] = "Placing";
const char kPlacingPlural[] = "Placings";
const char kPlacingDescription[] = "This list of class placings may be ~customised~ by first selecting the Configure "
                                   "menu, then the Show Records sub-menu, and then Class Placings...";
const char kPlacingNames[] = "1st,2nd,3rd,4th,5th,6th,7th,8th,9th,res,vhc,unplaced";

const char kClassTypeName[] = "Class Type";
const char kClassTypePlural[] = "Class Types";
const char kClassTypeDescription[] = "This list of class types may be ~customised~ by first selecting the Configure "
                                     "menu, then the Show Records sub-menu, and then Class Types...";
const char kClassTypeNames[] =
    "~Child~,Novice,Open,Limit,Mid Limit,Junior,Debutante,Veteran,Club,Household Pet,Miscellaneous";

const char kKindOfShowName[] = "Kind of Show";
const char kKindOfShowPlural[] = "Kinds of Show";
const char kKindOfShowDescription[] = "This list of kinds of show may be ~customised~ by first selecting the "
                                      "Configure menu, then the Show Records sub-menu, and then Kinds of Show...";
const char kKindOfShowNames[] = "Unknown,Regional,National,Limit,All ~Breed~,Single ~Breed~,~BreedGroup~";

const char kShowStatusName[] = "Show Status";
const char kShowStatusPlural[] = "Show Statuses";
const char kShowStatusDescription[] = "This list of show statuses may be ~customised~ by first selecting the "
                                      "Configure menu, then the Show Records sub-menu, and then Show Statuses...";
const char kShowStatusNames[] = "Unknown,Championship,Exempt,Sanction,Limit";

template <class Item, const char* Name, const char* Plural, const char* Description>
const NameOnlyKind& ShowListKind(const char* builtInNames, bool expandNames)
{
    static const NameOnlyKind kind = {
        &Plain<Name>,
        &Plain<Plural>,
        &Expanded<Description>,
        builtInNames,
        expandNames,
        false, // only an empty list is filled
        -1,    // no picture
        IDD_NAME_ONLY_PLAIN_LIST,
        true, // "1st (equal)"
        nullptr,
        RUNTIME_CLASS(Item),
        &NamedItemKindSteps<Item, &Plain<Name>, &Expanded<Description>>::Table,
    };
    return kind;
}

} // namespace

const NameOnlyKind& PlacingKind()
{
    return ShowListKind<CPlacing, kPlacingName, kPlacingPlural, kPlacingDescription>(kPlacingNames, false);
}

const NameOnlyKind& ClassTypeKind()
{
    return ShowListKind<CClassType, kClassTypeName, kClassTypePlural, kClassTypeDescription>(kClassTypeNames, true);
}

const NameOnlyKind& KindOfShowKind()
{
    return ShowListKind<CKindOfShow, kKindOfShowName, kKindOfShowPlural, kKindOfShowDescription>(kKindOfShowNames,
                                                                                                  true);
}

const NameOnlyKind& ShowStatusKind()
{
    return ShowListKind<CShowStatus, kShowStatusName, kShowStatusPlural, kShowStatusDescription>(kShowStatusNames,
                                                                                                  true);
}
