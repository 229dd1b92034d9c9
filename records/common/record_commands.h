// The commands every record type shares on its menus: the related-records commands, which
// list (or tag) the records related to a record (its descendants, the matings of an animal,
// the animals a contact bred ...), and the link-field commands, which set, open or visit
// the record a father, mother, breeder or owner link points to.
#pragma once

#include "platform/base/cstring.h"
#include "store/records/record_number_array.h"
#include "ui/commands/command_object.h"

#include <vector>

class CRecord;
class CRecordIndex;
class CRecordRegister;

// What a record type answers for its relations: the related records, the index in which
// they are listed and the caption of their list; FALSE when the relation does not apply
// to the record. Each record type numbers its own relations (see the table below).
class CRelatedRecordsSource {
public:
    virtual ~CRelatedRecordsSource() = default;
    virtual BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                   CString& caption) = 0;
};

// A command of one record, which is also its owner.
class CRecordCommand : public CCommandObject {
public:
    CRecordCommand(CRecord* record, UINT id, int uiMode = 0);

    CRecord* m_pRecord;
};

class CRelatedRecordsCommand : public CRecordCommand {
public:
    CRelatedRecordsCommand(CRecord* record, UINT id, int relation);

    // Prepare, then the default rule.
    BOOL IsEnabled() override;
    // Asks the record for the relation; TRUE when its index lists at least one related
    // record other than the record itself.
    virtual BOOL Prepare();

    int m_nRelation;
    CRecordNumberArray m_related;
    CRecordIndex* m_pIndex = nullptr;
    CString m_strCaption;
};

// Lists the related records as the search results of their register.
class CShowRelatedRecordsCommand : public CRelatedRecordsCommand {
public:
    using CRelatedRecordsCommand::CRelatedRecordsCommand;
    void Execute() override;
};

// Tags the related records and tells how many are tagged ("3 matings tagged.").
class CTagRelatedRecordsCommand : public CRelatedRecordsCommand {
public:
    using CRelatedRecordsCommand::CRelatedRecordsCommand;
    void Execute() override;
};

// One pair of related-records commands of a record type: the same menu text for showing
// and for tagging. The relation is the pair's place in its record type's list.
struct RelatedRecordsPair {
    int recordType; // the register position (kRegAnimal, kRegContact ...)
    UINT showId;
    UINT tagId;
    const char* text; // with term placeholders
    int relation;
};

// Every pair, record type by record type, in menu order.
const std::vector<RelatedRecordsPair>& GetRelatedRecordsTable();
// The pair of that record type whose show or tag command has the id (*tag tells which);
// null when the type has no such command.
const RelatedRecordsPair* FindRelatedRecordsPair(int recordType, UINT id, BOOL* tag = nullptr);

// The command object for a related-records id of the record's type: a show or a tag
// command with the pair's relation; null for any other id. The caller owns it.
CRelatedRecordsCommand* MakeRelatedRecordsCommand(CRecord* record, int recordType, UINT id);

class CLinkFieldCommand : public CRecordCommand {
public:
    enum Action : int { SetOrChange = 0, Details = 1, GoTo = 2 };

    // The terms are expanded; null or empty keys give empty strings. The linked register
    // is the document's register at that position.
    CLinkFieldCommand(CRecord* record, UINT id, int action, int linkedRegister, const char* nameTerm,
                      const char* titleTerm, DWORD param1, DWORD param2, const char* indexKey,
                      const char* secondIndexKey, int fieldId);

    // Not on the type's prototype record; Details and Go To only while the link is set.
    BOOL IsEnabled() override;
    void Execute() override;

    // The link's record, 0x100000 when it is not set.
    DWORD GetLinkedRecord() const;

    int m_nAction;
    CRecordRegister* m_pLinkedRegister = nullptr;
    CString m_strName;
    CString m_strTitleName;
    DWORD m_nParam1;
    DWORD m_nParam2;
    CString m_strIndexKey;
    CString m_strSecondIndexKey;
    int m_nFieldId;

private:
    BOOL SetOrChangeLink();
    BOOL ShowLinkedDetails();
    void ShowRecordAgain(CRecordRegister* reg, LONG n);
};

// One link of a record type and its three commands.
struct LinkFieldCommandIds {
    int recordType;
    UINT setId;
    UINT detailsId;
    UINT goToId;
    const char* nameTerm;
    const char* titleTerm;
    int linkedType;
    DWORD param1;
    DWORD param2;
    const char* indexKey;
    const char* secondIndexKey;
    int fieldId;
};

const std::vector<LinkFieldCommandIds>& GetLinkFieldCommandTable();
// The command object for a link-field id of the record's type; null for any other id.
// The caller owns it.
CLinkFieldCommand* MakeLinkFieldCommand(CRecord* record, int recordType, UINT id);
