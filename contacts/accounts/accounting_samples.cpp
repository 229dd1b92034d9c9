// The 20 accounting records of a new sample database: sales and a purchase of animals, a
// stud fee received, vet fees, supplies, show fees and prize money.
#include "contacts/accounts/accounting_record.h"

#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/registers/record_register.h"

#include <iterator>
#include "store/registers/register_types.h"

// Hands a flat table of texts to AddRecordFromFieldTexts, which makes one record of each row. The
// texts between tildes are not expanded here; they go on together with the terms. A document
// without an accounting register gets no samples, and nothing is reported.
void AddSampleAccountingRecords(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegAcct);
    if (!reg)
        return;
    // This order gives every cell below its meaning, so a field added or moved here needs the same
    // change in all the rows. The order is not that of the field ids: the payment date comes
    // before the description, and net before gross. VAT amounts, the expense flag and the paid
    // flag have no column; the last two are derived from the net income and the payment date. A
    // row fills either the expense pair or the income pair and leaves the other empty, with net
    // equal to gross. Dates are written day first, as in "19/11/~Y1~".
    static const DWORD fields[] = {
        kAcctFieldDate,        kAcctFieldContact,    kAcctFieldAnimal,      kAcctFieldCategory,
        kAcctFieldNum,         kAcctFieldDatePaid,   kAcctFieldDescription, kAcctFieldNetExpense,
        kAcctFieldGrossExpense, kAcctFieldNetIncome, kAcctFieldGrossIncome,
    };
    // The stud fee received is an income: its amount stands in the income columns.
    static const char* const rows[] = {
        "19/11/~Y1~", "~DomesticBreeder2Name~", "~animal1name~", "~Child~/~Animal~ Sale", "1", "27/11/~Y1~",
        "Sale of ~animal1title~~animal1name~", "", "", "75~pricemultiplier~", "75~pricemultiplier~",
        "17/02/~Y2~", "~DomesticBreeder3Name~", "~animal12name~", "~Child~/~Animal~ Sale", "2", "17/02/~Y2~",
        "Sale of ~animal12title~~animal12name~", "", "", "70~pricemultiplier~", "70~pricemultiplier~",
        "28/02/~Y2~", "~DomesticBreeder3Name~", "~animal21name~", "~Child~/~Animal~ Sale", "3", "28/02/~Y2~",
        "Sale of ~animal21title~~animal21name~", "", "", "100~pricemultiplier~", "100~pricemultiplier~",
        "01/02/~Y3~", "~ForeignBreeder2Name~", "~animal22name~", "~Child~/~Animal~ Purchase", "", "01/02/~Y3~",
        "Purchase of ~animal22title~~animal22name~", "200~pricemultiplier~", "200~pricemultiplier~", "", "",
        "22/08/~Y4~", "~ForeignBreeder1Name~", "~animal30name~", "~Child~/~Animal~ Sale", "4", "22/08/~Y4~",
        "Sale of ~animal30title~~animal30name~", "", "", "310~pricemultiplier~", "310~pricemultiplier~",
        "12/01/~Y1~", "~DomesticBreeder3Name~", "~animal11name~", "Stud Fee Income", "", "12/01/~Y1~",
        "Mating with ~animal21title~~animal21name~", "", "", "130~pricemultiplier~", "130~pricemultiplier~",
        "17/01/~Y1~", "~Vet1Name~", "~animal11name~", "Vet Fee", "", "17/01/~Y1~",
        "Minor teeth operation - scaling etc", "52", "52", "", "",
        "28/01/~Y1~", "~Vet1Name~", "~animal11name~", "Vet Fee", "", "28/01/~Y1~",
        "Vaccination for ~whatfor2~, ~whatfor3~", "55", "55", "", "",
        "09/02/~Y1~", "~Supplier1Name~", "", "Supplies", "", "09/02/~Y1~",
        "~Animal~ food", "232.20", "232.20", "", "",
        "29/01/~Y1~", "~Vet2Name~", "~animal8name~", "Vet Fee", "", "29/01/~Y1~",
        "Vaccination for ~whatfor1~, ~whatfor2~", "38.50", "38.50", "", "",
        "28/02/~Y1~", "~Vet1Name~", "~animal11name~", "Vet Fee", "", "28/02/~Y1~",
        "Vaccination for ~whatfor1~", "25", "25", "", "",
        "08/03/~Y1~", "~Vet1Name~", "~animal11name~", "Vet Fee", "", "08/03/~Y1~",
        "Investigation of lump in neck", "11.50", "11.50", "", "",
        "08/03/~Y1~", "~Supplier1Name~", "", "Supplies", "", "08/03/~Y1~",
        "~Animal~ food", "267.82", "267.82", "", "",
        "18/09/~Y2~", "~Club2Name~", "~animal11name~", "Show Fee", "", "18/09/~Y2~",
        "Show: ~Child~town ~Animal~ Show", "18", "18", "", "",
        "18/09/~Y2~", "~Club2Name~", "~animal14name~", "Show Fee", "", "18/09/~Y2~",
        "Show: ~Child~town ~Animal~ Show", "18", "18", "", "",
        "18/10/~Y2~", "~Club1Name~", "~animal11name~", "Show Fee", "", "18/10/~Y2~",
        "Show: ~Animal~shire ~Animal~ and ~Child~ Show", "16", "16", "", "",
        "18/10/~Y2~", "~Club1Name~", "~animal14name~", "Show Fee", "", "18/10/~Y2~",
        "Show: ~Animal~shire ~Animal~ and ~Child~ Show", "16", "16", "", "",
        "19/11/~Y2~", "~Club2Name~", "~animal11name~", "Prize Money", "5", "19/11/~Y2~",
        "Show: ~Child~town ~Animal~ Show", "", "", "15", "15",
        "22/11/~Y2~", "~Club3Name~", "~animal11name~", "Show Fee", "", "22/11/~Y2~",
        "Show: Mainshire ~Animal~ Show", "14.50", "14.50", "", "",
        "03/01/~Y1~", "~Club3Name~", "~animal11name~", "Prize Money", "6", "03/01/~Y1~",
        "Show: Mainshire ~Animal~ Show", "", "", "45", "45",
    };
    // The rows are one flat array without inner braces, so the number of fields is the only thing
    // that marks where a row ends: cells 0 to 10 are the first record, 11 to 21 the second.
    constexpr int columns = int(std::size(fields));
    // Catches a forgotten cell or comma. Two neighbouring literals without a comma merge into one,
    // leaving 219 texts instead of 220, and 219 % 11 is 10, so the build stops. Cells swapped
    // within a row, or a whole row left out, still pass.
    static_assert(std::size(rows) % columns == 0, "every sample row has every column");
    // The division is exact thanks to the check above: 220 / 11 gives 20 records.
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}
