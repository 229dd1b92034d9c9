/*
 * Defines the breed record type: its fields, indexes, default columns and default values, and the
 * window that edits it. All breed records share one static field table, which registration fills
 * once and the constructor merely points to. The table describes the current layout, 4, while the
 * two layout functions list the fields of layouts up to 3. Entry windows are created here but
 * implemented by the breed pages.
 */
#include "lookups/lookupdb/breed_record.h"

#include "core/process/shared_objects.h"
#include "lookups/lookupdb/breed_pages.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CBreedRecord, CLookupRecord)

namespace {

// The tilde is both the opening and the closing mark of a term; text without tildes holds no term
// to expand.
CString Expanded(const char* text)
{
    CString out;
    ExpandTerms(text, out, nullptr, nullptr, '~', '~', nullptr);
    return out;
}

// A label has five parts separated by line breaks. The first three carry terms in tildes; the
// fourth is a plain name that does not change with the terms, such as CoatColour for field 72.
struct BreedTextField {
    int id;
    DWORD flags;
    const char* label;
};

} // namespace

// Each row ties a field id to a control id, with a zero row as the end mark. There are 16 rows
// before it, and the page has 20 combo boxes, so four more rows fit before kComboCount must grow.
const LookupFieldEntry kBreedLookupTable[] = {
    {64, 0xE, 41166},   {65, 0xE, 41173},  {68, 0x8, 41169},  {93, 0x9, 41180},  {66, 0x9, 41170},   {86, 0x9, 41167},
    {70, 0x9, 41159},   {72, 0x9, 41157},  {74, 0x9, 41164},  {79, 0x9, 41174},  {464, 0x10, 41156}, {67, 0x10, 41172},
    {435, 0x10, 41161}, {71, 0x10, 41160}, {73, 0x10, 41158}, {75, 0x10, 41165}, {0, 0, 0},
};

// Built on the first call, so it can be used at start-up whatever the order in which source files
// are initialised.
CFieldTable& GetBreedFieldTable()
{
    static CFieldTable table;
    return table;
}

void RegisterBreedRecordType()
{
    CFieldTable& t = GetBreedFieldTable();
    // A table that already has fields is left alone, so registering again adds no duplicates.
    if (t.m_fieldIds.GetCount() != 0)
        return;
    t.m_strTypeKey = "Breed";
    t.m_pRecordClass = RUNTIME_CLASS(CBreedRecord);
    t.m_byRecordType = 152;
    // Raising this number means extending the layout functions below, which return empty lists for
    // anything above 3.
    t.m_byCurrentLayout = 4;
    t.m_byFlagByteLimit = 1;
    t.m_nReferenceField = kBreedFullName;
    t.m_nIconId = 103;
    t.m_strSingular = Expanded("~breed~");
    t.m_strPlural = Expanded("~breeds~");
    t.m_nRegisterIndex = 0;
    t.m_strRecordNameCaption = Expanded("~ShortBreed~");

    static const BreedTextField before[] = {
        {64, 0x13E, "~FullBreed~\n~FullBreed~\n~FullBreed~\nType\n0"},
        {65, 0x13E, "~ShortBreed~\n~ShortBreed~\n~ShortBreed~\nAbbrevType\n0"},
        {66, 0x10E, "~BreedGroup~\n~BreedGroup~\n~BreedGroup~\nBreed\n0"},
        {70, 0x10E, "~CoatPattern~\n~CoatPattern~\n~CoatPattern~\nCoatPattern\n0"},
        {71, 0x10E,
         "~CoatPattern~ ~Genotype~\n~CoatPattern~ ~Genotype~\n~CoatPattern~ ~Genotype~\nCoatPatternGenotype\n0"},
        {72, 0x10E, "~CoatColour~\n~CoatColour~\n~Colour~\nCoatColour\n0"},
        {73, 0x10E, "~CoatColour~ ~Genotype~\n~CoatColour~ ~Genotype~\n~CoatColour~ ~Genotype~\nCoatColourGenotype\n0"},
        {74, 0x10E, "~EyeColour~\n~EyeColour~\n~EyeColour~\nEyeColour\n0"},
        {75, 0x10E, "~EyeColour~ ~Genotype~\n~EyeColour~ ~Genotype~\n~EyeColour~ ~Genotype~\nEyeColourGenotype\n0"},
        {79, 0x70E, "~Species~\n~Species~\n~Species~\nSpecies\n0"},
        {86, 0x70E, "~FurType~\n~FurType~\n~FurType~\nCoatType\n0"},
        {67, 0x10E, "~Other~ ~Genotype~\n~Other~ ~Genotype~\n~Other~ ~Genotype~\nGenotype\n0"},
        {68, 0x10E, "~GestationPeriod~\n~GestationPeriod~\n~GestationPeriod~\nGestationPeriod\n0"},
    };
    for (const BreedTextField& f : before)
        t.AddTextField(f.id, f.flags, Expanded(f.label));
    t.AddFlagField(258, 0x20001, "User Defined\nUser Defined\nUser Defined\nUserDefined\n0", &g_saYesNoChoices,
                   &g_saYesNoInputs, -1, -1, -1);
    static const BreedTextField middle[] = {
        {93, 0x10E, "~Variety~\n~Variety~\n~Variety~\nVar\n0"},
        {435, 0x10E, "~Disease~ ~Genotype~\n~Disease~ ~Genotype~\n~Disease~ ~Genotype~\nDiseaseGenotype\n0"},
        {464, 0x10E, "~Breed~ ~Genotype~\n~Breed~ ~Genotype~\n~Breed~ ~Genotype~\nBreedGenotype\n0"},
    };
    for (const BreedTextField& f : middle)
        t.AddTextField(f.id, f.flags, Expanded(f.label));
    t.AddFlagField(465, 0x20001,
                   Expanded("Sex Specific ~Genotypes~\nSex Specific ~Genotypes~\nSex Specific "
                            "~Genotypes~\nSexSpecificGenotypes\n0"),
                   &g_saYesNoChoices, &g_saYesNoInputs, -1, -1, -1);
    struct SexField {
        int id;
        const char* sex;
        const char* what;
        const char* name;
    };
    static const SexField sexFields[] = {
        {466, "Male", "~Breed~", "MaleBreedGenotype"},
        {467, "Female", "~Breed~", "FemaleBreedGenotype"},
        {468, "Male", "~Other~", "MaleGenotype"},
        {469, "Female", "~Other~", "FemaleGenotype"},
        {470, "Male", "~Disease~", "MaleDiseaseGenotype"},
        {471, "Female", "~Disease~", "FemaleDiseaseGenotype"},
        {472, "Male", "~CoatPattern~", "MaleCoatPatternGenotype"},
        {473, "Female", "~CoatPattern~", "FemaleCoatPatternGenotype"},
        {474, "Male", "~CoatColour~", "MaleCoatColourGenotype"},
        {475, "Female", "~CoatColour~", "FemaleCoatColourGenotype"},
        {476, "Male", "~EyeColour~", "MaleEyeColourGenotype"},
        {477, "Female", "~EyeColour~", "FemaleEyeColourGenotype"},
    };
    for (const SexField& f : sexFields) {
        // For field 466 this gives "~Male~ ~Breed~ ~Genotype~", used for the first three label
        // parts and followed by MaleBreedGenotype. Starting from a CString makes the plus signs
        // join text.
        const CString label = CString("~") + f.sex + "~ " + f.what + " ~Genotype~";
        t.AddTextField(f.id, 0x10E, Expanded(label + "\n" + label + "\n" + label + "\n" + f.name + "\n0"));
    }
    // AbbrevType is the fourth label part of field 65, the short breed name. The table is
    // completed last, after every field has been added.
    t.SetRecordNameTemplate("<AbbrevType>");
    t.CompleteFieldTable();
}

CBreedRecord::CBreedRecord()
{
    m_pFieldTable = &GetBreedFieldTable();
}

// The caller owns the new record. Its constructor sets the shared field table before the contents
// are copied.
CRecord* CBreedRecord::Clone() const
{
    auto* copy = new CBreedRecord;
    copy->CopyFrom(*this);
    return copy;
}

void CBreedRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    if (!reg)
        return;
    CColumnDefList columns;
    MakeColumnDefList(columns, {kBreedFullName, kBreedVariety});
    // The index is keyed on full name, then variety. If the update reports TRUE, the lookup
    // document is flagged to be saved after opening; a register with another kind of document gets
    // no flag.
    if (UpdateLookupIndexes(*this, *reg, kBreedFullName, 0, 0, columns)) {
        if (auto* doc = dynamic_cast<CLookupDataDoc*>(reg->m_pDocument))
            doc->m_bSaveAfterOpen = TRUE;
    }
}

CFieldIdList CBreedRecord::GetLayoutFlagFields(BYTE layout) const
{
    CFieldIdList ids;
    if (layout <= 3)
        ids.Add(kBreedUserDefined);
    return ids;
}

// Layouts build on one another: 1 has the 13 fields listed, 2 adds the variety for 14, and 3 adds
// the disease genotype for 15. Layout 4 gives an empty list, and the sex-specific genotypes appear
// in none.
CFieldIdList CBreedRecord::GetLayoutTextFields(BYTE layout) const
{
    CFieldIdList ids;
    if (layout > 3)
        return ids;
    for (int id : {64, 65, 66, 70, 71, 72, 73, 74, 75, 79, 86, 67, 68})
        ids.Add(id);
    if (layout >= 2)
        ids.Add(kBreedVariety);
    if (layout >= 3)
        ids.Add(kBreedDiseaseGenotype);
    return ids;
}

void CBreedRecord::AddDefaultColumns(CRecordRegister* /*reg*/, CColumnDefList& columns) const
{
    // Columns already in the list stay where they are; only missing ones are appended, in this
    // order.
    for (int id : {kBreedFullName, kBreedGroup, kBreedVariety, kBreedFurType, kBreedCoatColour, kBreedEyeColour})
        if (columns.FindField(id) < 0)
            columns.Add(CColumnDef(id));
}

BOOL CBreedRecord::ApplyFieldDefaults()
{
    BOOL changed = CRecord::ApplyFieldDefaults();
    // Runs after the base defaults and fills only a period that is not set. The result is TRUE if
    // either step changed something.
    if (IsFieldNotSet(kBreedGestation)) {
        SetText(kBreedGestation, Expanded("16"));
        changed = TRUE;
    }
    return changed;
}

CWnd* CBreedRecord::CreateLookupEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent,
                                            CDatabaseDoc* /*context*/)
{
    // The sheet and its pages keep a pointer to this record, so the record must outlive the
    // window. It opens with the default first page, 0.
    return new CBreedRecordSheet(this, isNew, entryFlags, caption, parent);
}
