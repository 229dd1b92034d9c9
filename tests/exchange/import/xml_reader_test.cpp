// The reader of XML exchange documents: what it accepts (versions, letter case, sources,
// the values of each type), what it refuses with a message (damaged, cut short or hostile
// documents), and how the animal and contact types read their values back.
#include "exchange/import/xml/zede_reader.h"

#include "core/process/shared_objects.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/integer/int_field_value.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace importtest;

namespace {

// Field ids the cases read.
constexpr int kNotes = 5;
// These are the ids a value has inside the program, not the fid numbers of the document. The two
// rarely agree: a title style arrives as fid -116 and is looked up here as 84.
constexpr int kPetName = 16;
// Filled by fid 41 of the document, so a case writes 41 in its XML and asks TextOf for 393.
constexpr int kUserCount1 = 393;
constexpr int kAdditionalTitles = 85;
constexpr int kTitleStyle = 84;
constexpr int kRegDate = 42;
// Takes the number of the second registration group of a record; the first group goes to
// kAnimalFieldRegNo.
constexpr int kRegNoAlt = 43;
constexpr int kPicture2 = 89;

std::string Document(const std::string& records, const std::string& root = "<opsg version='2' source='vellory'>",
                     const std::string& table = "1")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root + "<data><t tid='" + table + "'>" + records +
        "</t></data></opsg>\n";
}

// Runs a whole document through a fresh reader and turns single values into strings, so that a
// case can be one comparison. The options, the text and the last error are members: a case sets
// m_options before it calls Read and looks at m_error afterwards.
class XmlReader : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The contact titles a full name is split by.
        InitSharedWordLists();
    }
    // Every record of the text, or the error that stopped the reading.
    std::vector<std::unique_ptr<CZedeRecordValues>> Read(const std::string& text)
    {
        // The reader is handed a bare pointer and a length, so the bytes are copied into a member
        // that lasts beyond this call, whatever becomes of the caller's string.
        m_text = text;
        // A new reader for each text, so nothing of an earlier document or its error carries over.
        // It is given m_options here, which is why a change of options has to come before Read.
        m_reader = std::make_unique<CZedeReader>(m_doc.get(), m_options);
        // Opening is expected to succeed even for damaged documents, whose errors come out of
        // Next. The size goes along with the pointer because one case has a zero byte in the
        // middle of its text.
        EXPECT_TRUE(m_reader->OpenText(m_text.data(), m_text.size()).IsEmpty());
        std::vector<std::unique_ptr<CZedeRecordValues>> records;
        std::unique_ptr<CZedeRecordValues> record;
        int result = 0;
        // Next gives a positive number with a record, zero at the end of the document and a
        // negative number on an error. Moving the record out leaves the pointer null for the next
        // round.
        while ((result = m_reader->Next(record)) > 0)
            records.push_back(std::move(record));
        // A clean end clears the error of an earlier Read in the same case. Records read before an
        // error are still returned, so an error does not imply an empty result.
        m_error = result < 0 ? m_reader->GetError().GetString() : "";
        return records;
    }
    // The text of the value of that field (and link), "-" when there is none.
    static std::string TextOf(const CZedeRecordValues& values, int field, int link = 0)
    {
        // With link 0 the value is the record's own. Otherwise link is the animal field that leads
        // to a contact, and field is a field of that contact: kContactFieldSurname with
        // kAnimalFieldOwner is the owner's surname.
        const CFieldValue* value = values.FindValue(field, link);
        if (!value)
            return "-";
        // The class of the stored value decides how it is written, not the field asked for. A
        // string wrongly stored in a date field would therefore show up as its text instead of the
        // expected "-".
        if (const auto* text = dynamic_cast<const CTextFieldValue*>(value))
            return text->m_strText.GetString();
        // Written like the dates of the document: 2004 * 10000 + 7 * 100 + 3 is 20040703. A month
        // and day of zero stay visible, as in 20040000.
        if (const auto* date = dynamic_cast<const CDateFieldValue*>(value))
            return std::to_string(date->m_date.year * 10000 + date->m_date.month * 100 + date->m_date.day);
        if (const auto* flag = dynamic_cast<const CFlagFieldValue*>(value))
            return flag->m_nFlag ? "yes" : "no";
        if (const auto* amount = dynamic_cast<const CCurrencyFieldValue*>(value)) {
            char text[40];
            // The hundredths are padded to two digits, so 7.5 reads back as "7.50". The sign is a
            // separate word because units and hundredths are printed without one: -12.05 becomes
            // "12.05 negative".
            std::snprintf(text, sizeof text, "%u.%02u%s", unsigned(amount->m_amount.Units()),
                          unsigned(amount->m_amount.Hundredths()), amount->m_amount.IsNegative() ? " negative" : "");
            return text;
        }
        if (const auto* number = dynamic_cast<const CIntFieldValue*>(value))
            return std::to_string(number->m_nValue);
        // A value is there, but of a kind not handled above, which must not look like the "-" of a
        // missing one.
        return "?";
    }
    // The one record of a document of one record.
    std::string ReadOne(const std::string& fields, int field, int link = 0,
                        const std::string& root = "<opsg version='2' source='vellory'>")
    {
        // The name in front gives the record content of its own, so when the tested field is
        // refused the record is still expected to arrive and the answer is "-".
        auto records = Read(Document("<record><f fid='500'>Zara</f>" + fields + "</record>", root));
        // Returning the reader's message instead of asserting lets the caller's comparison fail
        // with the reason in its output.
        if (records.size() != 1)
            return "no record: " + m_error;
        return TextOf(*records[0], field, link);
    }

    // Stays as set for the later reads of the same case. Google Test builds a new fixture object
    // for each test, so a change does not reach other cases.
    CZedeImportOptions m_options;
    std::unique_ptr<CZedeReader> m_reader;
    std::string m_text;
    std::string m_error;
};

} // namespace

TEST_F(XmlReader, VersionsFromTwoUpAreAccepted)
{
    // The version has to be a whole number of at least 2, with blanks around it ignored. "2.0" and
    // "two" do not read as one and are refused just like version 1 or a missing attribute.
    struct Case {
        const char* root;
        bool accepted;
    } cases[] = {
        {"<opsg version='2'>", true},
        {"<opsg version='3'>", true},
        {"<opsg version=' 2 '>", true},
        {"<opsg version='1'>", false},
        {"<opsg>", false},
        {"<opsg version='2.0'>", false},
        {"<opsg version='two'>", false},
    };
    for (const Case& c : cases) {
        auto records = Read(Document("<record><f fid='500'>Zara</f></record>", c.root));
        if (c.accepted) {
            EXPECT_EQ(records.size(), 1u) << c.root << " " << m_error;
            EXPECT_EQ(m_error, "") << c.root;
        } else {
            // The document holds a good record, so an empty result shows that the version is
            // judged before anything is delivered.
            EXPECT_TRUE(records.empty()) << c.root;
            EXPECT_EQ(m_error, "ZEDE format error: invalid/unsupported ZEDE version seen") << c.root;
        }
    }
    // Another root element is no error: there is simply nothing to import.
    auto records = Read("<?xml version='1.0'?><pedigree version='2'><data><t tid='1'><record><f fid='500'>Zara</f>"
                        "</record></t></data></pedigree>");
    // The table and record inside are well formed and the version is 2, so it is the name of the
    // root alone that keeps the record out.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(m_error, "");
}

TEST_F(XmlReader, NamesAndTypesInAnyLetterCase)
{
    auto records = Read("<?xml version='1.0'?><OPSG Version='2' SOURCE='Vellory'><Data><T TID='1'><Record>"
                        "<F FID='500' TYPE='STRING'>Zara</F><F Fid='509' Type='Date'>20040703</F>"
                        "<F fid='-106' type='BOOL'>1</F></Record></T></Data></OPSG>");
    // An assertion that ends the case, because the lines below index the first record and would go
    // out of range without one. The same guard stands before the other indexed reads.
    ASSERT_EQ(records.size(), 1u) << m_error;
    EXPECT_EQ(TextOf(*records[0], kAnimalFieldName), "Zara");
    EXPECT_EQ(TextOf(*records[0], kAnimalFieldDateOfBirth), "20040703");
    EXPECT_EQ(TextOf(*records[0], kAnimalFieldInbreedingLock), "yes") << "the source is this program in any case";
}

TEST_F(XmlReader, NegativeNumbersOnlyFromThisProgramAndOnlyOfTheirFieldsKind)
{
    // No type is given, so the value is read as the kind its field has, here a flag.
    const std::string lock = "<f fid='-106'>1</f>";
    EXPECT_EQ(ReadOne(lock, kAnimalFieldInbreedingLock, 0, "<opsg version='2' source='vellory'>"), "yes");
    EXPECT_EQ(ReadOne(lock, kAnimalFieldInbreedingLock, 0, "<opsg version='2' source=' VELLORY '>"), "yes");
    // A foreign source and a missing one are treated alike: the negative number is passed over
    // without an error, and the record itself still comes through.
    EXPECT_EQ(ReadOne(lock, kAnimalFieldInbreedingLock, 0, "<opsg version='2' source='other'>"), "-");
    EXPECT_EQ(ReadOne(lock, kAnimalFieldInbreedingLock, 0, "<opsg version='2'>"), "-");
    // Even from this program a value is taken only when it is of its field's kind.
    EXPECT_EQ(ReadOne("<f fid='-106' type='string'>yes</f>", kAnimalFieldInbreedingLock), "-");
    // A flag is 0 or 1; 2 is not taken as "yes".
    EXPECT_EQ(ReadOne("<f fid='-106'>2</f>", kAnimalFieldInbreedingLock), "-");
    EXPECT_EQ(ReadOne("<f fid='-201' type='date'>20040703</f>", kAnimalFieldInbreedingLock), "-");
}

TEST_F(XmlReader, ValuesConvertByTheirType)
{
    // An expected "-" means that the value alone was dropped, since a lost record would give "no
    // record: ". Dropped in this way are month 13, a date of seven digits, an amount with a
    // thousands comma and one with eight digits before the point.
    struct Case {
        const char* element;
        int field;
        // In the form TextOf writes, which can differ from the element: "7.5" is expected as
        // "7.50", and a flag in a date or text field follows that field's own rule, so bool 1
        // becomes the text "t".
        const char* expected;
    } cases[] = {
        {"<f fid='509'>20040703</f>", kAnimalFieldDateOfBirth, "20040703"},
        {"<f fid='509'>20040000</f>", kAnimalFieldDateOfBirth, "20040000"},
        // A date of year 0 does not convert, into a date field or a text field.
        {"<f fid='509'>00000703</f>", kAnimalFieldDateOfBirth, "-"},
        {"<f fid='544' type='date'>00000703</f>", kAnimalFieldTattoo, "-"},
        {"<f fid='509'>20041303</f>", kAnimalFieldDateOfBirth, "-"},
        {"<f fid='509'>2004073</f>", kAnimalFieldDateOfBirth, "-"},
        // Amounts by their format, whatever the regional settings.
        {"<f fid='611' format='%a.%b'>1234.50</f>", kAnimalFieldSalePrice, "1234.50"},
        {"<f fid='611' format='%a.%b'>-12.05</f>", kAnimalFieldSalePrice, "12.05 negative"},
        {"<f fid='611' format='%a.%b'>7.5</f>", kAnimalFieldSalePrice, "7.50"},
        {"<f fid='611'>$12.00</f>", kAnimalFieldSalePrice, "12.00"},
        // A code after the amount: its first letter is the symbol, the others add nothing.
        {"<f fid='611' format='%a.%b GBP'>12.50 GBP</f>", kAnimalFieldSalePrice, "12.50"},
        {"<f fid='611' format='%a.%b'>1,234.50</f>", kAnimalFieldSalePrice, "-"},
        {"<f fid='611' format='%a.%b'>12345678.00</f>", kAnimalFieldSalePrice, "-"},
        // Integers up to nine digits; 1000000000 stands for no value.
        {"<f fid='41'>999999999</f>", kUserCount1, "999999999"},
        {"<f fid='41'>-999999999</f>", kUserCount1, "-999999999"},
        {"<f fid='41'>1000000000</f>", kUserCount1, "-"},
        {"<f fid='41'>12a</f>", kUserCount1, "-"},
        {"<f fid='502'>1</f>", kAnimalFieldSex, "yes"},
        {"<f fid='502'>0</f>", kAnimalFieldSex, "no"},
        {"<f fid='502'>x</f>", kAnimalFieldSex, "-"},
        // A value of another type goes into a text field as text.
        {"<f fid='544' type='int'>42</f>", kAnimalFieldTattoo, "42"},
        {"<f fid='544' type='bool'>1</f>", kAnimalFieldTattoo, "t"},
        {"<f fid='544' type='colour'>red</f>", kAnimalFieldTattoo, "-"},
        // But never into a field of another kind.
        {"<f fid='509' type='string'>20040703</f>", kAnimalFieldDateOfBirth, "-"},
    };
    // Each element is read in a document of its own, with this program as its source, and a failed
    // expectation names the element and lets the remaining ones run.
    for (const Case& c : cases)
        EXPECT_EQ(ReadOne(c.element, c.field), c.expected) << c.element;
}

TEST_F(XmlReader, LineBreaksAndCharacters)
{
    // A reference to a carriage return is a line break; a raw one belongs to the layout.
    EXPECT_EQ(ReadOne("<f fid='804'>Calm&#013;Good mother</f>", kNotes), "Calm\r\nGood mother");
    // A line feed reference gives the same two-character break as the carriage return reference
    // above.
    EXPECT_EQ(ReadOne("<f fid='804'>Calm&#10;Good</f>", kNotes), "Calm\r\nGood");
    // A raw break inside a value becomes one space. The carriage return and line feed of the next
    // line also give one space, not two, as XML counts the pair as a single line end.
    EXPECT_EQ(ReadOne("<f fid='544'>A\nB</f>", kAnimalFieldTattoo), "A B");
    EXPECT_EQ(ReadOne("<f fid='544'>A\r\nB</f>", kAnimalFieldTattoo), "A B");
    // Escapes of the format and of XML alike.
    EXPECT_EQ(ReadOne("<f fid='544'>A &#038; B &#060;C&#062; &amp; &apos;</f>", kAnimalFieldTattoo), "A & B <C> & '");
    // Every character once into the program's code page: UTF-8 and references alike, so an
    // ISO-8859-1 currency sign stays what it is and does not turn into a euro.
    EXPECT_EQ(ReadOne("<f fid='501'>Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA4 &#8220;Q&#8221; &#x160;</f>", kPetName),
              "Caf\xE9 \x80 \xA4 \x93Q\x94 \x8A");
    // A character the code page lacks.
    EXPECT_EQ(ReadOne("<f fid='501'>&#x4E2D;</f>", kPetName), "?");
}

TEST_F(XmlReader, TheOneEncodingBeyondExpatsOwn)
{
    // The three bytes after Z are raw single-byte characters and not valid UTF-8, so they can only
    // be read through the declared encoding. When editing such literals, note that a hex escape
    // swallows every hex digit after it: a letter from a to f directly behind \x93 would change
    // the byte.
    const std::string body = "<opsg version='2'><data><t tid='1'><record><f fid='500'>Z\xA4\xBD\x93</f></record>"
                             "</t></data></opsg>";
    auto records = Read("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + body);
    ASSERT_EQ(records.size(), 1u) << m_error;
    // The euro, the oe ligature, and an older file's typographic quote.
    EXPECT_EQ(TextOf(*records[0], kAnimalFieldName), "Z\x80\x9C\x93");
    // The lower-case spelling of the accepted name is among the refused ones: unlike element
    // names, the encoding's name has to match in letter case too.
    for (const char* name : {"iso-8859-15", "windows-1252", "ISO-8859-16"}) {
        Read(std::string("<?xml version=\"1.0\" encoding=\"") + name + "\"?>" + body);
        // Searching backwards from position 0 can only match at the start, so this checks the
        // beginning of the message and leaves the parser's own wording open.
        EXPECT_EQ(m_error.rfind("XML parse error near line 1: ", 0), 0u) << name << ": " << m_error;
    }
}

TEST_F(XmlReader, RepeatedNumbersAndTables)
{
    auto records = Read(Document("<record><f fid='500'>Zara</f><f fid='544'>T1</f><f fid='544'>T2</f></record>"
                                 "<record><f fid='500'>Wren</f></record>"));
    ASSERT_EQ(records.size(), 2u) << m_error;
    // This holds for fields with a single place. Titles, pictures, notes and contacts treat a
    // repeated number differently, as the cases further down show.
    EXPECT_EQ(TextOf(*records[0], kAnimalFieldTattoo), "T2") << "the later value of a field wins";
    EXPECT_EQ(TextOf(*records[1], kAnimalFieldName), "Wren");

    // One document with three tables: 1 holds animals, 2 holds contacts, and 7 is a number the
    // reader does not import.
    const std::string contacts = "<?xml version='1.0'?><opsg version='2'><data><t tid='1'><record><f fid='500'>Zara"
                                 "</f></record></t><t tid='2'><record><f fid='204'>Ashworth</f></record></t>"
                                 "<t tid='7'><record><f fid='500'>Other</f></record></t></data></opsg>";
    records = Read(contacts);
    // Two of the three records arrive: table 7 is skipped without an error.
    ASSERT_EQ(records.size(), 2u) << m_error;
    EXPECT_EQ(records[1]->m_pRegister, &Contacts());
    EXPECT_EQ(TextOf(*records[1], kContactFieldSurname), "Ashworth");
    // Takes effect because the next Read builds a new reader from the options.
    m_options.m_bImportContacts = 0;
    records = Read(contacts);
    ASSERT_EQ(records.size(), 1u) << "the contacts are read and left out";
    EXPECT_EQ(records[0]->m_pRegister, &Animals());
}

TEST_F(XmlReader, DamagedOrHostileDocumentsAreRefusedWithAMessage)
{
    // Fully expanded this would be small: a has 2 characters, b ten times that, c ten times b, so
    // 200 in all. It is refused for declaring entities, not for the size they grow to.
    const std::string laughs =
        "<?xml version='1.0'?><!DOCTYPE opsg [<!ENTITY a 'ha'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
        "<opsg version='2'><data><t tid='1'><record><f fid='500'>&c;</f></record></t></data>"
        "</opsg>";
    // The entity names a file outside the document. The expected message is that of the
    // declaration, the same as for entities defined in place.
    const std::string external = "<?xml version='1.0'?><!DOCTYPE opsg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
                                 "<opsg version='2'><data><t tid='1'><record><f fid='500'>&x;</f></record></t>"
                                 "</data></opsg>";
    // A parameter entity is used within the declaration itself, before the root element begins, so
    // the refusal cannot wait for the root.
    const std::string parameter = "<?xml version='1.0'?><!DOCTYPE opsg [<!ENTITY % p SYSTEM 'http://example.org/x'>"
                                  "%p;]><opsg version='2'/>";
    // Four elements around 26 nested ones make 30 levels. The tags are closed again below, so the
    // document is well formed and only its depth can be the reason for the refusal.
    std::string deep = "<opsg version='2'><data><t tid='1'><record>";
    for (int i = 0; i < 26; ++i)
        deep += "<f fid='500'>";
    for (int i = 0; i < 26; ++i)
        deep += "</f>";
    deep += "</record></t></data></opsg>";
    // 10 * 1024 * 1024 is 10,485,760 characters, ten times the limit named in the expected
    // message.
    const std::string huge = Document("<record><f fid='804'>" + std::string(10 * 1024 * 1024, 'x') + "</f></record>");
    std::string withNul = Document("<record><f fid='500'>Za</f></record>");
    // Put in after the document is built, between the Z and the a, since a zero byte in a literal
    // would end the text there. It reaches the parser because Read passes the size.
    withNul.insert(withNul.find("Za") + 1, 1, '\0');
    // The second record stops inside its name, but Document still appends its closing tags, so the
    // parser meets the end of the table while the field is open. The first record is complete.
    const std::string cut = Document("<record><f fid='500'>Zara</f></record><record><f fid='500'>Wr");
    const std::string unclosed = "<?xml version='1.0'?><opsg version='2'><data><t tid='1'><record><f fid='500'>"
                                 "Zara</f></record>";

    struct Case {
        // A pointer to the string and not to its characters, so that the length survives the zero
        // byte and the ten-megabyte text is not copied into the table.
        const std::string* text;
        const char* error;
    } cases[] = {
        {&laughs, "ZEDE format error: document type declarations and entities are not accepted"},
        {&external, "ZEDE format error: document type declarations and entities are not accepted"},
        {&parameter, "ZEDE format error: document type declarations and entities are not accepted"},
        {&deep, "ZEDE format error: stack overflow"},
        {&huge, "ZEDE format error: a field's text is longer than 1,048,576 characters"},
        {&withNul, "XML parse error near line 2: not well-formed (invalid token)"},
        {&cut, "XML parse error near line 2: "},
        {&unclosed, "XML parse error near line 1: no element found"},
    };
    for (const Case& c : cases) {
        Read(*c.text);
        // Only as much of the message as the table gives is compared, which lets the cut document
        // leave out the parser's wording. The first 60 characters name the failing case without
        // printing the huge one.
        EXPECT_EQ(m_error.substr(0, std::string(c.error).size()), c.error) << c.text->substr(0, 60);
    }
}

TEST_F(XmlReader, AnimalTitlesRegistrationsPicturesAndNotes)
{
    auto records = Read(Document(
        "<record><f fid='500'>Zara</f>"
        "<g><f fid='520' short='1'>CH</f><f fid='-116'>Bold</f></g>"
        "<f fid='522'>Best in Show</f><f fid='522'> </f><f fid='522'>Reserve</f><f fid='-117'>Italic</f>"
        "<f fid='802'>/home/breeder/zara.jpg</f><f fid='802'>2.jpg</f><f fid='802'>3.jpg</f><f fid='802'>4.jpg</f>"
        "<f fid='802'>5.jpg</f><f fid='802' type='date'>20040703</f>"
        "<g><f fid='530'>GCCF 123</f><f fid='532'>20040801</f><f fid='531'>GCCF</f></g>"
        "<g><f fid='530'>TICA 9</f><f fid='533'>USA</f></g>"
        "<g><f fid='530'>third</f></g>"
        "<f fid='710'>British Shorthair</f><f fid='710' short='1'>BSH</f>"
        "<f fid='803'>Old note</f><f fid='804'>Line 1&#013;Line 2</f>"
        "</record>"
        "<record><f fid='500'>Wren</f><f fid='520'>CH</f><f fid='520'>GR CH</f></record>"));
    ASSERT_EQ(records.size(), 2u) << m_error;
    const CZedeRecordValues& zara = *records[0];
    // A short title alone stands for the full one too; this program's own style is kept.
    EXPECT_EQ(TextOf(zara, kAnimalFieldShortTitle), "CH");
    EXPECT_EQ(TextOf(zara, kAnimalFieldFullTitle), "CH");
    EXPECT_EQ(TextOf(zara, kTitleStyle), "Bold");
    // The blank title between the two is left out, so there is no empty line in the joined text.
    EXPECT_EQ(TextOf(zara, kAdditionalTitles), "Best in Show\r\nReserve");
    // The style of the additional titles, from fid -117, is kept apart from the style of the main
    // title checked above.
    EXPECT_EQ(TextOf(zara, 462), "Italic");
    EXPECT_EQ(TextOf(zara, kAnimalFieldPicture1), "/home/breeder/zara.jpg") << "a picture's name stays a text";
    // A repeated picture number fills the next place instead of replacing the last one.
    EXPECT_EQ(TextOf(zara, kPicture2), "2.jpg");
    // Neither the fifth name nor the date value after it overwrites the fourth picture.
    EXPECT_EQ(TextOf(zara, 91), "4.jpg") << "a fifth picture is dropped";
    EXPECT_EQ(TextOf(zara, kAnimalFieldRegNo), "GCCF 123");
    EXPECT_EQ(TextOf(zara, kAnimalFieldRegBody), "GCCF");
    // In its group the date stands before the registration body, and both still land with the
    // first number: what ties them together is the group, not the order inside it.
    EXPECT_EQ(TextOf(zara, kRegDate), "20040801");
    // The second group goes to the alternative number, and its country to field 429, without
    // touching the first registration.
    EXPECT_EQ(TextOf(zara, kRegNoAlt), "TICA 9");
    EXPECT_EQ(TextOf(zara, 429), "USA");
    EXPECT_EQ(TextOf(zara, kAnimalFieldType), "British Shorthair");
    // The same fid 710 supplies both fields: the element marked short='1' goes here and the
    // unmarked one to the type.
    EXPECT_EQ(TextOf(zara, 65), "BSH");
    // Fids 803 and 804 share the notes field. Their texts are joined by a line break in document
    // order, and the break within the second is kept.
    EXPECT_EQ(TextOf(zara, kNotes), "Old note\r\nLine 1\r\nLine 2");
    // Two full titles are joined; the style is the default one.
    EXPECT_EQ(TextOf(*records[1], kAnimalFieldFullTitle), "CH& GR CH");
    // With no short title in the record, the joined full title serves as the short one too.
    EXPECT_EQ(TextOf(*records[1], kAnimalFieldShortTitle), "CH& GR CH");
    EXPECT_EQ(TextOf(*records[1], kTitleStyle), "Default");
}

TEST_F(XmlReader, AnimalContactsByNamePartsAndFullNames)
{
    auto records = Read(Document(
        "<record><f fid='500'>Zara</f>"
        "<g><f fid='634'>Mrs Jane Ashworth</f><f fid='635'>Mrs</f><f fid='636'>Jane</f><f fid='637'>Ashworth</f></g>"
        "<f fid='630'>Tom Baker</f><f fid='630'>Ann Cole</f><f fid='630'>Dr Bob Dean</f><f fid='630'>Eve Fox</f>"
        "<g><f fid='575'>Vet Without Surname</f><f fid='576'>Dr</f></g>"
        "</record>"));
    ASSERT_EQ(records.size(), 1u) << m_error;
    const CZedeRecordValues& zara = *records[0];
    // The owner given by both its parts and its full name is linked once.
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldOwner), "Ashworth");
    EXPECT_EQ(TextOf(zara, kContactFieldTitle, kAnimalFieldOwner), "Mrs");
    // Had the full name been taken as a further person, it would have filled this second owner's
    // place.
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldAdditionalOwner2), "-");
    // Breeders by full names in document order; a fourth is dropped.
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldBreeder), "Baker");
    EXPECT_EQ(TextOf(zara, kContactFieldForenames, kAnimalFieldBreeder), "Tom");
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldAdditionalBreeder2), "Cole");
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldAdditionalBreeder3), "Dean");
    // "Dr" is split off as a title and not taken as a forename, which relies on the word lists
    // loaded in SetUp.
    EXPECT_EQ(TextOf(zara, kContactFieldTitle, kAnimalFieldAdditionalBreeder3), "Dr");
    // The vet's full name splits; its title alone would not have linked it.
    EXPECT_EQ(TextOf(zara, kContactFieldSurname, kAnimalFieldUsualVet), "Surname");
}

TEST_F(XmlReader, ContactNamesAndAddressesFromTheirParts)
{
    // A default is set so that the England given in the file can be seen to win over it.
    m_options.m_strDefaultCountry = "United Kingdom";
    auto records = Read(Document("<record><f fid='201'>Mrs Jane Ashworth</f><f fid='203'>Janet</f>"
                                 "<g><f fid='206'>1 High Street</f><f fid='209'>Leeds</f><f fid='211'> England </f>"
                                 "<f fid='212'>LS1 1AA</f></g></record>"
                                 "<record><f fid='204'>Cole</f><f fid='205'>2 Low Road</f>"
                                 "<g><f fid='206'>9 Other Street</f></g></record>",
                                 "<opsg version='2'>", "2"));
    ASSERT_EQ(records.size(), 2u) << m_error;
    const CZedeRecordValues& jane = *records[0];
    // Fid 201 holds the full name. Surname and title are split out of it, while the forenames come
    // from fid 203, which says Janet where the full name says Jane.
    EXPECT_EQ(TextOf(jane, kContactFieldSurname), "Ashworth");
    EXPECT_EQ(TextOf(jane, kContactFieldTitle), "Mrs");
    EXPECT_EQ(TextOf(jane, kContactFieldForenames), "Janet") << "the file's own forenames are kept";
    const std::string address = TextOf(jane, kContactFieldAddress);
    // The parts are searched for one by one, so only the break after the street is fixed here, not
    // the rest of the layout.
    EXPECT_NE(address.find("1 High Street\r\n"), std::string::npos) << address;
    EXPECT_NE(address.find("Leeds"), std::string::npos) << address;
    EXPECT_NE(address.find("LS1 1AA"), std::string::npos) << address;
    // The blanks around the country in the file are trimmed.
    EXPECT_EQ(TextOf(jane, kContactFieldCountry), "England");
    // An address of the file is kept; the parts do not replace it.
    EXPECT_EQ(TextOf(*records[1], kContactFieldAddress), "2 Low Road");
}

TEST_F(XmlReader, TheOptionsAreKeptAsAVersionedString)
{
    CZedeImportOptions options;
    EXPECT_EQ(options.m_bImportContacts, 1);
    EXPECT_EQ(options.m_bCountryInAddress, 0);
    // The two flags checked above are turned away from their defaults, so a value lost on the way
    // through the string would show after reading.
    options.m_bImportContacts = 0;
    options.m_bCountryInAddress = 1;
    options.m_strDefaultCountry = "Wales";
    options.m_bTagInserted = 1;
    CZedeImportOptions read;
    ASSERT_TRUE(read.FromString(options.ToString()));
    EXPECT_EQ(read.m_bImportContacts, 0);
    EXPECT_EQ(read.m_bCountryInAddress, 1);
    EXPECT_STREQ(read.m_strDefaultCountry, "Wales");
    EXPECT_EQ(read.m_bTagInserted, 1);
    // Another version letter, a count of items other than five, a flag that does not read
    // or damaged common options: all of it back to the defaults.
    for (const char* text : {"", "b", "a,x,t,f,Wales"}) {
        // Set away from its default before each text, so that finding 1 afterwards proves that the
        // failed read reset it and did not merely leave it alone.
        read.m_bImportContacts = 0;
        EXPECT_FALSE(read.FromString(text)) << text;
        EXPECT_EQ(read.m_bImportContacts, 1) << text;
        EXPECT_EQ(read.m_bCountryInAddress, 0) << text;
    }
}
