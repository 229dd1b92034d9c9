// A record template read once and filled for many records. Reading a template finds its
// literal pieces and, for each field reference, the link fields it passes through, the
// field it names, its options and its text conversion; filling it for a record then only
// reads that record's values. A report that names a thousand records with one template
// reads the template once.
//
// Filling a template gives exactly what CRecordRegister::ExpandRecordTemplate gives for the
// same template, prefix, alternative and flag. A template holds the registers its links
// lead to: it is for the time of one report or list, while the document's registers stay.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "store/fields/text_conversion_option.h"

#include <memory>
#include <string>
#include <vector>

class CRecordRegister;

// One field reference's text ("Name,option,cnv=1") read once for a register's records.
struct CParsedFieldReference {
    // An empty reference gives nothing.
    bool empty = true;
    // "$Name": the document's global field, with every option as written.
    bool global = false;
    // The name, trimmed, without its "$" or "@".
    CString name;
    // "@Name": the prototype record's value when there is no record.
    bool prototype = false;
    // The field the name is the internal name of, 0 for none.
    int id = 0;
    // The option "name" first: the field's label in place of its value.
    bool label = false;
    // "RecordID": the record's number.
    bool recordId = false;
    CStringArray options;
    CTextConversionOption conversion;
};

// Reads the reference as FormatFieldReference reads it.
void ParseFieldReference(const CRecordRegister& reg, const char* text, CParsedFieldReference& out);
// The reference's text for record n, as FormatFieldReference gives it.
void FormatParsedFieldReference(CRecordRegister& reg, CString& out, LONG n, const CParsedFieldReference& ref,
                                int flag);

// A template whose text functions are its own, expanded for plain text (a record's name, a
// list's cell, an exported value): the values go into it protected, so that none of their
// characters ("[", ",", "_") is read as a function or an argument break, and come out of
// the functions as typed. Values whose text is markup by design go in as they stand.
CString ExpandTemplateToPlainText(CRecordRegister& reg, LONG n, const char* templ, const char* prefix = "",
                                  const char* alternative = nullptr, int flag = 0);

class CRecordTemplate {
public:
    // The template as ExpandRecordTemplate reads it for reg's records with this prefix and
    // alternative (null as there: nothing added). Without a register only the text between
    // the references is given.
    CRecordTemplate(CRecordRegister* reg, const char* templ, const char* prefix = "", const char* alternative = "");
    ~CRecordTemplate();
    CRecordTemplate(const CRecordTemplate&) = delete;
    CRecordTemplate& operator=(const CRecordTemplate&) = delete;

    // Appends the template filled for record n (0x100000: no record).
    void AppendExpanded(std::string& out, LONG n, int flag = 0) const;
    void Expand(CString& out, LONG n, int flag = 0) const;
    CString Expanded(LONG n, int flag = 0) const;
    // Whether the template holds any field reference (else every record fills it alike).
    bool HasReferences() const { return m_bReferences; }

private:
    struct Reference;
    struct Piece {
        std::string text;
        std::unique_ptr<Reference> reference;
    };
    void AppendReference(std::string& out, LONG n, const Reference& reference, int flag) const;

    CRecordRegister* m_pRegister;
    std::string m_prefix, m_alternative;
    bool m_bPrefix, m_bAlternative;
    bool m_bReferences = false;
    std::vector<Piece> m_pieces;
};
