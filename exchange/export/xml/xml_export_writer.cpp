/*
 * Turns two sets of record numbers into the exchange document, line by line through a CZedeWriter.
 * CollectZedeContacts runs beforehand and fills the contact set from the animals' links. The
 * definitions are written before the data, and both take their field numbers from the map of the
 * register's prototype, so that a value's fid finds its definition. A step that returns false
 * makes its callers leave at once, and the document then stays without its closing tags. The text
 * writer holds lines back until a chunk is full, so its user must flush it at the end.
 */
#include "exchange/export/xml/xml_export_writer.h"

#include "core/files/file_types.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <memory>
#include <set>

// Name and version go into quoted attributes of the root element unchanged, so neither may hold an
// apostrophe, an ampersand or a less-than sign.
const char* const kZedeSourceName = "vellory";
const char* const kZedeSourceVersion = "4.65a";

namespace {

// The text goes to the file in pieces of about this size.
constexpr std::size_t kWriteChunk = 1u << 16;
// A register keeps its unpacked records down while the export walks it.
constexpr LONG kRecordsBetweenTrims = 100;

// The contact links of an animal whose contacts go into the contact table: every contact
// an animal names, so that each arrives with its address, telephone numbers, e-mail and
// web site and not by name alone (breeders 25, 458, 459; owners 24, 460, 461; the usual
// vet 26; purchased from 51; sold to 53).
constexpr int kCollectedContactLinks[] = {25, 458, 459, 24, 460, 461, 26, 51, 53};

} // namespace

// ---------------------------------------------------------------- the text writer

CZedeTextWriter::CZedeTextWriter(FILE* file, const char* fileName) : m_pFile(file), m_strFileName(fileName)
{
}

// True means the line was taken, not that it reached the disk: a write error shows only when 65536
// bytes have gathered, or at Flush. After a failed write every further line is refused.
bool CZedeTextWriter::WriteLine(const char* line)
{
    if (m_bFailed)
        return false;
    m_text.append(std::size_t(m_nIndent > 0 ? m_nIndent : 0), ' ');
    m_text.append(line ? line : "");
    m_text.append("\r\n");
    if (m_pFile && m_text.size() >= kWriteChunk)
        return WritePending();
    return true;
}

// Counts blanks and takes effect from the next line. It stops at 0, so a step back too far is
// lost: 2, then -4, gives 0, and another 2 gives 2 again.
void CZedeTextWriter::Indent(int delta)
{
    m_nIndent += delta;
    if (m_nIndent < 0)
        m_nIndent = 0;
}

// Without a file there is nothing to write and the text stays for GetText. A short write sets the
// failed flag, which blocks later writes and so keeps the message to one.
bool CZedeTextWriter::WritePending()
{
    if (!m_pFile || m_bFailed)
        return !m_bFailed;
    if (!m_text.empty() && std::fwrite(m_text.data(), 1, m_text.size(), m_pFile) != m_text.size()) {
        m_bFailed = true;
        ErrorBox(nullptr, 0, "%s", FileErrorText(6, m_strFileName, 0).GetString());
        return false;
    }
    m_text.clear();
    return true;
}

// The C library may still hold bytes after this, so the result of closing the file has to be
// checked as well.
bool CZedeTextWriter::Flush()
{
    return WritePending();
}

// ---------------------------------------------------------------- the document

LONG CollectZedeContacts(CRecordRegister& animals, const CRecordBitset& animalSet, CRecordBitset& contacts,
                         const std::function<bool(LONG done)>& onAnimal)
{
    // Counts only the contacts this call put into the set. An animal whose breeder and owner are
    // both contact 12 adds 1, and adds 0 if 12 was in the set before.
    LONG added = 0;
    LONG done = 0;
    const CFieldTable* table = animals.m_pFieldTable;
    for (LONG n = animalSet.FindNext(0); n >= 0 && n < LONG(CRecord::kNoRecord); n = animalSet.FindNext(n + 1)) {
        if (animals.IsAllocated(n) && table) {
            CRecordRef animal(&animals, n);
            for (int linkField : kCollectedContactLinks) {
                const CFieldValue* link = animal.Get() ? animal->PeekField(linkField) : nullptr;
                if (!link || !link->IsSet())
                    continue;
                const LONG contact = LONG(link->GetValueWord());
                if (contact < 0 || contact >= LONG(CRecord::kNoRecord) || contacts.IsSet(contact))
                    continue;
                contacts.Set(contact);
                ++added;
            }
        }
        if (++done % kRecordsBetweenTrims == 0)
            animals.TrimLoadedRecords(FALSE);
        if (onAnimal && !onAnimal(done))
            break;
    }
    return added;
}

namespace {

class CDocumentWriter {
public:
    CDocumentWriter(CRegisterSet& doc, const ZedeExportOptions& options, CZedeWriter& writer,
                    const std::function<bool(int)>& onRecord)
        : m_doc(doc), m_options(options), m_writer(writer), m_onRecord(onRecord)
    {
    }

    ZedeWriteResult Write(const CRecordBitset& animals, const CRecordBitset& contacts);

private:
    bool Line(const CString& line) { return m_writer.WriteLine(line); }
    bool WriteDefinition(CRecordRegister& reg, const char* tid);
    bool WriteData(CRecordRegister& reg, const CRecordBitset& records, const char* tid);
    bool WriteRecord(CRecordRegister& reg, CRecord& record, const ZedeFieldMap& map);
    // The value object of the entry in the record (through its link for a sub-field), or null.
    const CFieldValue* EntryValue(CRecordRegister& reg, CRecord& record, const ZedeFieldEntry& entry,
                                  CRecordRef& linked, CRecord*& owner);
    CRecordRegister* LinkedRegister(CRecordRegister& reg, int linkFieldId);

    CRegisterSet& m_doc;
    const ZedeExportOptions& m_options;
    CZedeWriter& m_writer;
    const std::function<bool(int)>& m_onRecord;
    // Tells a cancel from a failure, since both come up through the calls as the same false.
    bool m_bCancelled = false;
};

CRecordRegister* CDocumentWriter::LinkedRegister(CRecordRegister& reg, int linkFieldId)
{
    const CFieldTable::LinkDef* link = reg.m_pFieldTable ? reg.m_pFieldTable->FindLinkByField(linkFieldId) : nullptr;
    return link ? m_doc.GetRegister(link->targetRegister) : nullptr;
}

bool CDocumentWriter::WriteDefinition(CRecordRegister& reg, const char* tid)
{
    ZedeFieldMap map;
    reg.m_pPrototype->GetZedeFieldMap(map, m_options.includeUserFields);
    CString line;
    line.Format("<table name='%s' tid='%s'>",
                ZedeAttributeText(
                    TitleCaseWords(ExpandedTerms(reg.m_pFieldTable ? reg.m_pFieldTable->m_strPlural.GetString() : "")))
                    .GetString(),
                tid);
    if (!Line(line))
        return false;
    m_writer.Indent(2);
    // A field number that the map gives twice is defined once, and a number of 0 or below gets no
    // definition.
    std::set<int> written;
    for (const ZedeFieldEntry& entry : map) {
        if (!written.insert(entry.fid).second || entry.fid <= 0)
            continue;
        CString name;
        std::unique_ptr<CFieldValue> value;
        // An entry with a sub-field describes a field of the linked record: a link named "Breeder"
        // and a sub-field named "City" give "Breeder City", with the type of the sub-field. If the
        // linked register is not found, the link field itself is described.
        CRecordRegister* linked = entry.subFieldId ? LinkedRegister(reg, entry.fieldId) : nullptr;
        if (linked && linked->m_pFieldTable) {
            name = reg.GetFieldLongName(entry.fieldId) + " " + linked->GetFieldLongName(entry.subFieldId);
            value.reset(linked->m_pFieldTable->CreateFieldValue(entry.subFieldId));
        } else if (reg.m_pFieldTable) {
            name = reg.GetFieldLongName(entry.fieldId);
            value.reset(reg.m_pFieldTable->CreateFieldValue(entry.fieldId));
        }
        CString attribute;
        const CString type = value ? value->GetXmlTypeName(attribute) : CString();
        line.Format("<field name='%s' fid='%d' type='%s'%s%s/>", ZedeAttributeText(name).GetString(), entry.fid,
                    type.GetString(), attribute.IsEmpty() ? "" : " ", attribute.GetString());
        if (!Line(line))
            return false;
    }
    if (!reg.m_pPrototype->WriteZedeFieldDefinitions(m_writer))
        return false;
    m_writer.Indent(-2);
    return Line("</table>");
}

// A plain field gives its own value; a link gives the sub-field of the record it points to, or
// nothing if the entry names no sub-field. The caller must keep linked alive while it uses the
// result, because the value then belongs to that other record, which owner points to.
const CFieldValue* CDocumentWriter::EntryValue(CRecordRegister& reg, CRecord& record, const ZedeFieldEntry& entry,
                                               CRecordRef& linked, CRecord*& owner)
{
    owner = &record;
    const CFieldValue* value = record.PeekField(entry.fieldId);
    if (!value || !value->IsSet())
        return nullptr;
    if (value->GetKind() != FieldKindLink)
        return value;
    if (!entry.subFieldId)
        return nullptr;
    CRecordRegister* target = LinkedRegister(reg, entry.fieldId);
    const LONG n = LONG(value->GetValueWord());
    // A link whose target register or record does not exist counts as an unset field and writes no
    // line.
    if (!target || !target->IsAllocated(n))
        return nullptr;
    linked = CRecordRef(target, n);
    if (!linked.Get())
        return nullptr;
    owner = linked.Get();
    const CFieldValue* sub = linked->PeekField(entry.subFieldId);
    return (sub && sub->IsSet()) ? sub : nullptr;
}

bool CDocumentWriter::WriteRecord(CRecordRegister& reg, CRecord& record, const ZedeFieldMap& map)
{
    if (!Line("<record>"))
        return false;
    m_writer.Indent(2);
    // A group opens only at its first entry with a value. For entries A (start), B and C (end)
    // with only B set, A marks the group pending, B opens it and writes, and C closes it. With
    // none set, no group element appears.
    bool groupPending = false;
    bool groupOpen = false;
    for (const ZedeFieldEntry& entry : map) {
        if (entry.groupStart)
            groupPending = true;
        CRecordRef linked;
        CRecord* owner = nullptr;
        if (const CFieldValue* value = EntryValue(reg, record, entry, linked, owner)) {
            CString attribute;
            const CString text = ZedeCharacterSetText(value->GetXmlValue(owner, attribute));
            if (groupPending && !groupOpen) {
                if (!WriteZedeGroupStart(m_writer))
                    return false;
                groupOpen = true;
            }
            CString line;
            line.Format("<f fid='%d'%s%s>", entry.fid, attribute.IsEmpty() ? "" : " ", attribute.GetString());
            line += text;
            line += "</f>";
            if (!Line(line))
                return false;
        }
        if (entry.groupEnd) {
            if (groupOpen && !WriteZedeGroupEnd(m_writer))
                return false;
            groupPending = groupOpen = false;
        }
    }
    if (groupOpen && !WriteZedeGroupEnd(m_writer))
        return false;
    if (!record.WriteZedeFieldValues(m_writer))
        return false;
    m_writer.Indent(-2);
    return Line("</record>");
}

// The field map is fetched once for all records. A number that is not allocated is skipped and not
// told to the callback.
bool CDocumentWriter::WriteData(CRecordRegister& reg, const CRecordBitset& records, const char* tid)
{
    ZedeFieldMap map;
    reg.m_pPrototype->GetZedeFieldMap(map, m_options.includeUserFields);
    CString line;
    line.Format("<t tid='%s'>", tid);
    if (!Line(line))
        return false;
    m_writer.Indent(2);
    LONG done = 0;
    for (LONG n = records.FindNext(0); n >= 0 && n < LONG(CRecord::kNoRecord); n = records.FindNext(n + 1)) {
        if (!reg.IsAllocated(n))
            continue;
        CRecordRef record(&reg, n);
        if (!record.Get())
            continue;
        if (!WriteRecord(reg, *record.Get(), map))
            return false;
        // Let go before the trim, so that the record just written is not held while the register
        // trims its loaded ones.
        record.Reset();
        if (++done % kRecordsBetweenTrims == 0)
            reg.TrimLoadedRecords(FALSE);
        // Asked after the record is complete, so a cancel on the very last record still ends the
        // run as cancelled.
        if (m_onRecord && !m_onRecord(int(reg.m_nIndex))) {
            m_bCancelled = true;
            return false;
        }
    }
    m_writer.Indent(-2);
    return Line("</t>");
}

// The prototypes are checked before the first line, because the definitions and the data use them
// without a test. The nesting sets the indent: opsg at 0, definition and data at 2, table and t at
// 4, field and record at 6. Each step back comes before its closing tag, so that the tag lines up
// with its opening.
ZedeWriteResult CDocumentWriter::Write(const CRecordBitset& animals, const CRecordBitset& contacts)
{
    CRecordRegister* animalReg = m_doc.GetRegister(kRegAnimal);
    CRecordRegister* contactReg = m_options.includeContacts ? m_doc.GetRegister(kRegContact) : nullptr;
    if (!animalReg || !animalReg->m_pPrototype || (contactReg && !contactReg->m_pPrototype))
        return ZedeWriteResult::Failed;
    CString species = ExpandedTerms("~Animal~");
    species.MakeLower();
    CString root;
    root.Format("<opsg version='2' source='%s' sourcever='%s' animal='%s' description='%s'>", kZedeSourceName,
                kZedeSourceVersion, ZedeAttributeText(species).GetString(),
                ZedeAttributeText(m_options.description).GetString());
    bool ok = Line("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>") && Line("") && Line(root);
    if (ok) {
        m_writer.Indent(2);
        ok = Line("<definition>");
    }
    if (ok) {
        m_writer.Indent(2);
        // The tid given here must be the one the records carry in the data below, 1 for animals
        // and 2 for contacts, as it ties them to their table.
        ok = WriteDefinition(*animalReg, "1") && (!contactReg || WriteDefinition(*contactReg, "2"));
    }
    if (ok) {
        m_writer.Indent(-2);
        ok = Line("</definition>") && Line("<data>");
    }
    if (ok) {
        m_writer.Indent(2);
        ok = WriteData(*animalReg, animals, "1") && (!contactReg || WriteData(*contactReg, contacts, "2"));
    }
    if (ok) {
        m_writer.Indent(-2);
        ok = Line("</data>");
    }
    if (ok) {
        m_writer.Indent(-2);
        ok = Line("</opsg>");
    }
    if (ok)
        return ZedeWriteResult::Written;
    return m_bCancelled ? ZedeWriteResult::Cancelled : ZedeWriteResult::Failed;
}

} // namespace

// Written means that the writer took every line. With a CZedeTextWriter the last part may still be
// in memory until Flush.
ZedeWriteResult WriteZedeDocument(CRegisterSet& doc, const CRecordBitset& animals, const CRecordBitset& contacts,
                                  const ZedeExportOptions& options, CZedeWriter& writer,
                                  const std::function<bool(int reg)>& onRecord)
{
    CDocumentWriter document(doc, options, writer, onRecord);
    return document.Write(animals, contacts);
}
