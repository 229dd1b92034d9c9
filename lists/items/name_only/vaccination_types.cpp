#include "lists/items/name_only/vaccination_types.h"

#include "lists/items/named_item_kind.h"

IMPLEMENT_DYNCREATE(CVaccinationType, CNameOnlyItem)
IMPLEMENT_DYNAMIC(CVaccinationTypeList, CNameOnlyItemList)

namespace {

const char kStandardVaccinationTypes[] = "Ringworm,Scurvy,Bacterial Podermatitis";

const CString& KindName()
{
    static const CString text("Vaccination Type");
    return text;
}

const CString& PluralName()
{
    static const CString text("Vaccination Types");
    return text;
}

const CString& Description()
{
    static CString text;
    return ExpandedInto("This list of vaccination types may be ~customised~ by selecting Vaccination Types... from "
                        "the Configure menu.",
                        text);
}

NamedItemCallbacks Steps()
{
    return NamedItemKindSteps<CVaccinationType, &KindName, &Description>::Table();
}

} // namespace

const NameOnlyKind& VaccinationTypeKind()
{
    static const NameOnlyKind kind = {
        &KindName,
        &PluralName,
        &Description,
        kStandardVaccinationTypes,
        false, // the standard types hold no terms
        false, // only an empty list is filled
        kVaccinationTypePicture,
        IDD_NAME_ONLY_DRAWN_LIST,
        false, // letters, digits, blank, "_", "-" and "." only
        nullptr,
        RUNTIME_CLASS(CVaccinationType),
        &Steps,
        true, // a standard type is kept only when its stored settings read back
    };
    return kind;
}
