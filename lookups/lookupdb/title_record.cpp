/*
 * Defines the title record type: the field table its records share and the overrides that copy,
 * index and edit one record. The constructor only points a record at the table, so
 * RegisterTitleRecordType has to fill it before a record's fields can be used. The lookup rows tie
 * three of those fields to the control ids of the entry dialog that CreateLookupEntryWindow
 * builds.
 */
#include "lookups/lookupdb/title_record.h"

#include "controls/item_boxes.h"
#include "core/process/shared_objects.h"
#include "database/document/database_doc.h"
#include "lists/items/title_highlight_style.h"
#include "lookups/lookupdb/title_entry_dlg.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CTitleRecord, CLookupRecord)

const LookupFieldEntry kTitleLookupTable[] = {
    {kTitleFull, 0xA, 41207},
    {kTitleShort, 0xA, 41210},
    {kTitleHighlightStyle, 0x0, 41208},
    {0, 0, 0},
};

namespace {

CString Expanded(const char* text)
{
    CString out;
    ExpandTerms(text, out, nullptr, nullptr, '~', '~', nullptr);
    return out;
}

} // namespace

CString TitleNoneWord()
{
    // Expands the term itself while g_strNone is still empty, so registration does not depend on
    // that string being filled first.
    return g_strNone.IsEmpty() ? Expanded("~None~") : g_strNone;
}

CFieldTable& GetTitleFieldTable()
{
    // Built on the first call and never replaced, so the address that records keep stays good.
    static CFieldTable table;
    return table;
}

void RegisterTitleRecordType()
{
    CFieldTable& t = GetTitleFieldTable();
    // A second call would add every field twice. It also means the captions are expanded once and
    // do not follow later changes to the terms.
    if (t.m_fieldIds.GetCount() != 0)
        return;
    t.m_strTypeKey = "Title";
    t.m_pRecordClass = RUNTIME_CLASS(CTitleRecord);
    t.m_byRecordType = 153;
    t.m_byCurrentLayout = 0;
    t.m_byFlagByteLimit = 0;
    t.m_nReferenceField = kTitleFull;
    t.m_nIconId = 103;
    t.m_strSingular = Expanded("~animal~") + " " + Expanded("~animaltitle~");
    t.m_strPlural = Expanded("~animal~") + " " + Expanded("~animaltitles~");
    t.m_nRegisterIndex = 0;
    t.m_strRecordNameCaption = Expanded("~FullAnimalTitle~");
    t.AddTextField(kTitleFull, 0x13E,
                   Expanded("~FullAnimalTitle~\n~FullAnimalTitle~\n~FullAnimalTitle~\nFullTitle\n0"));
    t.AddTextField(kTitleShort, 0x13E, Expanded("~AnimalTitle~\n~AnimalTitle~\n~AnimalTitle~\nShortTitle\n0"));
    t.AddTextField(kTitleHighlightStyle, 0x10E,
                   Expanded("~AnimalTitle~ ~HighlightStyle~\n~AnimalTitle~ "
                            "~HighlightStyle~\n~HighlightStyle~\nTitleHighlightStyle\n0"),
                   TitleNoneWord());
    t.AddFlagField(kLookupUserDefinedField, 0x20001, "User Defined\nUser Defined\nUser Defined\nUserDefined\n0",
                   &g_saYesNoChoices, &g_saYesNoInputs, -1, -1, -1);
    // Matches the fourth part of the full title's text above, which carries no tildes and so stays
    // the same whatever the terms say.
    t.SetRecordNameTemplate("<FullTitle>");
    t.CompleteFieldTable();
}

CTitleRecord::CTitleRecord()
{
    m_pFieldTable = &GetTitleFieldTable();
}

CRecord* CTitleRecord::Clone() const
{
    auto* copy = new CTitleRecord;
    copy->CopyFrom(*this);
    return copy;
}

void CTitleRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    if (!reg)
        return;
    CColumnDefList columns;
    MakeColumnDefList(columns, {kTitleFull, kTitleShort});
    // Unlike the breeds, a title file that gains an index is not written back at once.
    UpdateLookupIndexes(*this, *reg, kTitleFull, 0, 0, columns);
}

CWnd* CTitleRecord::CreateLookupEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent,
                                            CDatabaseDoc* context)
{
    // The dialog works on this very record, not on a clone, and is handed back without being run
    // here.
    auto* dlg = new CAnimalTitleDlg(this, isNew, entryFlags, parent, context);
    if (caption && *caption)
        dlg->m_strEntryCaption = caption;
    return dlg;
}
