// A small database for the merge tests: owners (register 0) and vivezuds (register 1), each
// vivezud with fields of every kind a merge source reads and a link to its owner.
#pragma once

#include "merge/merge_source.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <map>
#include <string>

namespace mergetest {

enum : int {
    kName = 20,
    kNotes = 21, // several lines
    kTown = 22,
    kColour = 23,
    kShow = 30,   // flag
    kBorn = 40,   // date
    kPrice = 50,  // currency
    kWeight = 60, // whole number
    kOwner = 70,  // link to an owner
    kTag = 71,    // owners: a text field with the same id as nothing of the vivezud's
};

enum : int { kOwners = 0, kAnimals = 1, kRegisterCount = 2 };

const CFieldTable& OwnerTable();
const CFieldTable& AnimalTable();

class CMergeOwnerRecord : public CRecord {
    DECLARE_DYNCREATE(CMergeOwnerRecord)
public:
    CMergeOwnerRecord() { m_pFieldTable = &OwnerTable(); }
};

class CMergeAnimalRecord : public CRecord {
    DECLARE_DYNCREATE(CMergeAnimalRecord)
public:
    CMergeAnimalRecord() { m_pFieldTable = &AnimalTable(); }
    // The notes hold an address laid out by the Format item the colour field names.
    int GetMaskFieldId(int id) const override { return id == kNotes ? kColour : 0; }
};

class CMergeTestDocument : public CRegisterSet {
public:
    CMergeTestDocument();
    ~CMergeTestDocument() override;
    CRecordRegister& Owners() { return m_regs[kOwners]; }
    CRecordRegister& Animals() { return m_regs[kAnimals]; }
    CRecord* AddOwner(const char* name);
    CRecord* AddAnimal(const char* name);

private:
    CRecordRegister m_regs[kRegisterCount];
};

// A merge page box of the tests: fields by Id (found without regard to case), each with
// its value and whether it is resolved.
class CFakeField : public CMergeReferencedField {
public:
    BOOL IsValueResolved() const override { return m_bResolved; }
    CString GetValueText() const override { return m_strValue; }
    DWORD GetFieldReference() const override { return m_nReference; }
    int GetRenditionNumber() const override { return m_nRendition; }
    BOOL GetValue(CMergeOutputBox*, CRecordRegister*, DWORD, DWORD reference, DWORD flags, const char*,
                  const char* id, int& flag, CString& text) override
    {
        ++m_nCalls;
        m_nLastFlags = flags;
        m_strLastCaller = id ? id : "";
        m_nLastReference = reference;
        flag = m_nFlag;
        text = m_strComputed;
        return TRUE;
    }

    BOOL m_bResolved = FALSE;
    CString m_strValue;      // the value of the answer pass
    CString m_strComputed;   // what a direct computation gives
    int m_nFlag = 2;
    int m_nRendition = 1;
    DWORD m_nReference = 0;
    int m_nCalls = 0;
    DWORD m_nLastFlags = 0;
    DWORD m_nLastReference = 0;
    std::string m_strLastCaller;
};

// A data source with nothing of its own, to reach the base's settings and shared operations.
class CPlainSource : public CMergeDataSourceBase {
public:
    CPropertyPage* CreatePage(CWnd*) override { return nullptr; }
    BOOL AddPrompts(CMergeOutputBox*, CDC*, CRecordRegister*, DWORD, DWORD, CPromptList*, DWORD, const char*,
                    const char*, int&, CString&) override
    {
        return TRUE;
    }
    BOOL ReadAnswers(CMergeOutputBox*, CDC*, CRecordRegister*, DWORD, DWORD, CPromptList*, DWORD, const char*,
                     const char*, int&, CString&) override
    {
        return TRUE;
    }
    BOOL GetValue(CMergeOutputBox*, CRecordRegister*, DWORD, DWORD, DWORD, const char*, const char*, int&,
                  CString&) override
    {
        return TRUE;
    }
};

class CFakeBox : public CMergeOutputBox {
public:
    CMergeReferencedField* FindActiveField(const char* id) override;
    CFakeField& Add(const char* id);

    std::map<std::string, CFakeField> m_fields;
};

} // namespace mergetest
