/*
 * Turns the description of a record type into a filled field table, once for each CRecordKind.
 * Register checks the description, copies its settings into m_table, lets its addFields function
 * add the fields, then adds the linked names and aliases and completes the table.
 * RegisterWithForms does the same first and then registers the forms. The free functions supply
 * word lists and common user fields for such descriptions.
 */
#include "shell/record_kind.h"

#include "shell/record_types.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <cstring>

// Position 0 is no, 1 is yes and 2 is not set. The input list has only the first two, each as the
// displayed word, a comma and the letters: a displayed "No" with the letters "N" gives "No,N".
FlagFieldWords MakeFlagFieldWords(const char* noTerm, const char* yesTerm, const char* notSetTerm,
                                  const char* noLetters, const char* yesLetters)
{
    FlagFieldWords words;
    words.display.Add(ExpandedTerms(noTerm));
    words.display.Add(ExpandedTerms(yesTerm));
    words.display.Add(ExpandedTerms(notSetTerm));
    words.input.Add(words.display[0] + "," + noLetters);
    words.input.Add(words.display[1] + "," + yesLetters);
    return words;
}

FlagFieldWords MakeYesNoFlagWords()
{
    return MakeFlagFieldWords("~No~", "~Yes~", "~DontKnow~", "N", "Y");
}

void AddLaterUserFields(CFieldTable& table)
{
    table.AddUserTextFields4To5();
    table.AddUserDateFields();
    table.AddUserFlagFields();
    table.AddUserCurrencyFields();
    table.AddUserCountFields();
}

namespace {

bool IsEmptyText(const char* text)
{
    return !text || !*text;
}

bool IsRegisterNumber(int n)
{
    return n >= 0 && n < kRegisterCount;
}

// The table whose names a link takes over: the one given for the animals or the contacts,
// the program's table of record types for any other register.
const CFieldTable* LinkedKind(int nRegister, const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    if (nRegister == kRegAnimal)
        return animalKind;
    if (nRegister == kRegContact)
        return contactKind;
    return GetRecordTypeFieldTable(nRegister);
}

} // namespace

// Answers an empty text when the description can be used, otherwise the first problem found. The
// text has no capital or full stop because Register puts it into the middle of its own sentence.
CString CRecordKind::CheckDescription(const RecordKindDesc& desc)
{
    CString problem;
    if (IsEmptyText(desc.typeKey))
        return "its description gives no type key";
    if (!desc.recordClass)
        return "its description gives no record class";
    // Comes before the comparison of keys, which looks up the key by this number.
    if (!IsRegisterNumber(desc.registerIndex)) {
        problem.Format("its register number %d is not one of 0 to %d", desc.registerIndex, kRegisterCount - 1);
        return problem;
    }
    // The key is what the register's records are known by in a file: it must be the one
    // the register stands for.
    if (std::strcmp(desc.typeKey, RecordTypeKey(desc.registerIndex)) != 0) {
        problem.Format("register %d holds the record type \"%s\"", desc.registerIndex,
                       RecordTypeKey(desc.registerIndex));
        return problem;
    }
    if (!desc.addFields)
        return "its description gives no fields";
    if (IsEmptyText(desc.singular) || IsEmptyText(desc.plural))
        return "its description gives no names for one record and for several";
    for (const LinkedFieldNames& linked : desc.linkedNames)
        if (!IsRegisterNumber(linked.linkedRegister)) {
            problem.Format("its linked names name the register number %d, which is not one of 0 to %d",
                           linked.linkedRegister, kRegisterCount - 1);
            return problem;
        }
    return problem;
}

// Fills the table on the first successful call; later calls answer TRUE at once and ignore their
// arguments. After a failed check m_registered stays unset, so another call checks and reports
// again.
BOOL CRecordKind::Register(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    if (m_registered)
        return TRUE;
    const CString problem = CheckDescription(m_desc);
    if (!problem.IsEmpty()) {
        // The key and the problem are values, never the format.
        ErrorBox(nullptr, 0, "The record type \"%s\" cannot be set up: %s.",
                 IsEmptyText(m_desc.typeKey) ? "(no key)" : m_desc.typeKey, problem.GetString());
        return FALSE;
    }
    // Set before the description's functions run, so a call to Register from inside one of them
    // returns instead of filling the table twice.
    m_registered = true;
    // A caller may pass its own animal or contact table for the linked names; null means the
    // program's.
    if (!animalKind)
        animalKind = GetRecordTypeFieldTable(kRegAnimal);
    if (!contactKind)
        contactKind = GetRecordTypeFieldTable(kRegContact);

    CFieldTable& t = m_table;
    // A negative number leaves the table's image position as it was.
    if (m_desc.listImage >= 0) {
        t.m_nImageX = m_desc.listImage * 16;
        t.m_nImageY = m_desc.listImage * 16;
    }
    t.m_strTypeKey = m_desc.typeKey;
    t.m_pRecordClass = m_desc.recordClass;
    t.m_nRegisterIndex = m_desc.registerIndex;
    for (int id : m_desc.wordListFields)
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = m_desc.currentLayout;
    t.m_byFlagByteLimit = m_desc.flagByteLimit;
    if (m_desc.typeSetting >= 0)
        t.m_nTypeSetting = m_desc.typeSetting;

    // The function finds the type key, record class, register and word-list fields already set,
    // but not yet the names, the reference field, the linked names or the aliases.
    m_desc.addFields(t);

    t.m_nReferenceField = m_desc.referenceField;
    t.m_nIconId = m_desc.iconId;
    t.m_nGoToCommand = m_desc.goToCommand;
    t.m_strSingular = m_desc.singular;
    t.m_strPlural = m_desc.plural;
    t.m_byRecordType = m_desc.recordTypeByte;
    if (m_desc.nameTemplate)
        t.SetRecordNameTemplate(m_desc.nameTemplate);
    if (m_desc.nameCaption)
        t.m_strRecordNameCaption = ExpandedTerms(m_desc.nameCaption);

    for (const LinkedFieldNames& linked : m_desc.linkedNames) {
        // A register for which no table is found adds no linked names, and the registration goes
        // on.
        if (const CFieldTable* kind = LinkedKind(linked.linkedRegister, animalKind, contactKind))
            t.AddLinkedFieldAliases(*kind, linked.captionPrefix, linked.namePrefix);
    }
    for (const KindFieldAlias& alias : m_desc.aliases)
        t.AddFieldAlias(alias.caption, alias.name, alias.exported);
    // Follows the last field and alias, so that the whole set is there to complete; afterComplete
    // then gets the completed table.
    t.CompleteFieldTable();
    if (m_desc.afterComplete)
        m_desc.afterComplete(t);
    if (m_desc.menuId)
        RegisterMenuItemTexts(m_desc.menuId);
    return TRUE;
}

// Has a flag of its own, so a kind already registered without forms still gets them here, once. If
// Register fails, the flag stays unset and a later call can try again.
BOOL CRecordKind::RegisterWithForms()
{
    if (m_formsRegistered)
        return TRUE;
    if (!Register())
        return FALSE;
    m_formsRegistered = true;
    if (m_desc.registerForms)
        m_desc.registerForms(m_table);
    return TRUE;
}
