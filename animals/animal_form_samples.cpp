// The starting bodies of an animal's agreements and letters, and the texts of its genetics
// forms: markup texts of the forms engine with field references ("<FullTitledName>") and
// term placeholders ("~Child~"), which the form expands when it is loaded and printed.
#include "animals/animal_record.h"
#include "animals/genetics_form_texts.h"
#include "animals/sample_form_texts.h"

namespace {

// The pet sale contract: the parties, the animal and its price, the conditions of a sale
// as a pet, and the signatures.
const char kSalesContractHeading[] =
    "{u+}{c+}{i+}{b+}~Child~ Sales Contract{b-}{i-}{c-}{u-}\r\n"
    "\r\n"
    "This agreement is made between {b+}<BreederFullName>{b-} (the Seller) of:\r\n"
    "[e*** Breeder Address Not Given ***,,[m[j<BreederAddress>]]]\r\n"
    "\r\n"
    "and {b+}<OwnerFullName>{b-} (the Buyer) of:\r\n"
    "[e*** Owner Address Not Given ***,,[m[j<OwnerAddress>]]]\r\n"
    "\r\n"
    "The Seller agrees to sell and the Buyer agrees to buy, for the sum of {b+}<SalePrice>{b-}, the ~animal~ "
    "{b+}<FullTitledName>{b-}[e, (%),<PetName>], born on <DateOfBirth>, on the following conditions:\r\n"
    "\r\n";

// Follows the heading directly, whose last blank line separates the two. The condition numbers are
// plain text, so inserting a condition means renumbering those after it.
const char kSalesContractConditions[] =
    "1. The ~animal~ is sold as a pet only and not for breeding. No offspring of this ~animal~ will be registered.\r\n"
    "2. The ~animal~ will not be sold, given or lent to a pet shop, a dealer or any establishment that uses "
    "~animals~ for research.\r\n"
    "3. The Buyer agrees to have the ~animal~ ~neuteredorspayed~ when it is old enough, and to send the Seller the "
    "veterinary certificate of the ~neuteringorspaying~.\r\n"
    "4. Should the Buyer at any time be unable or unwilling to keep the ~animal~, the Seller will be told first and "
    "offered the ~animal~ back before it goes to any other home.\r\n"
    "5. Should any of these conditions be broken, the Buyer will surrender the ~animal~ to the Seller on demand, "
    "without refund of the purchase price.\r\n"
    "\r\n"
    "{T60}\r\n"
    "SIGNED (Seller):{t}..............................\r\n"
    "\r\n"
    "SIGNED (Buyer):{t}..............................\r\n"
    "\r\n"
    "DATE:{t}<$Date>";

// How the field codes of a form work, for the user who opens a new agreement or letter;
// the advice on making and changing forms follows.
const char kAgreementExample[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for an agreement or other document. "
    "You can create any number of such forms. You can ~customise~ the text of the form's contents. Normally this "
    "would include special items called 'Field Codes' that are replaced with actual data drawn from the selected "
    "record. A field consists of a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<FullTitledName>{b-} is the full name and titles of the ~animal~.\r\nor\r\n"
    "  {b+}\\<BreederFullName>{b-} is the full name of the ~animal~'s breeder.\r\n\r\n"
    "Full details of the available fields are given in the Reference Manual.\r\n\r\n"
    "For an example of a complete agreement, please look at the standard ~Child~ Sales Contract.\r\n\r\n";

// The doubled backslash leaves one in the text, before the bracket, so that the reader sees the
// field code itself; the date reference at the top has none and is replaced by its value. The
// blank line at the end sets off the editing advice that GetLetterExample appends.
const char kLetterExample[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document. You "
    "can create any number of such forms. You can ~customise~ the text of the form's contents. Normally this would "
    "include special items called 'Field Codes' that are replaced with actual data drawn from the selected record. "
    "A field consists of a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<FullTitledName>{b-} is the full name and titles of the ~animal~.\r\nor\r\n"
    "  {b+}\\<BreederFullName>{b-} is the full name of the ~animal~'s breeder.\r\n\r\n"
    "Full details of the available fields are given in the Reference Manual.\r\n\r\n"
    "For a similar form, please look at the standard Sample letter.\r\n\r\n";

} // namespace

// Closes both the agreement example and the letter example, so a change here appears in both.
// Adjacent literals are joined with nothing between them, which is why each piece that continues a
// sentence ends in a space.
const char kSampleFormEditingAdvice[] =
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, please select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then "
    "double-click this text.\r\n"
    "OR you might instead want to create a copy of this form, and then change the copy. To do this, select "
    "{b+}~Organise~ Forms...{b-} from the {b+}Form{b-} menu, click on the name of this form, and then click the "
    "{b+}Duplicate Form...{b-} button. Then edit it using Design Mode as above.";

// Picks a starting body by number: 0 gives the complete sales contract, 1 the agreement example
// with the editing advice.
CString CAnimalRecord::GetSalesContractSample(int variant)
{
    // The heading must be made a CString first, since two character arrays cannot be joined with a
    // plus sign. The contract gets no editing advice, as its whole text is meant to be the form.
    if (variant == 0)
        return CString(kSalesContractHeading) + kSalesContractConditions;
    if (variant == 1)
        return CString(kAgreementExample) + kSampleFormEditingAdvice;
    // Any other number, negative ones included, gives an empty text rather than an error.
    return CString();
}

// Letters have one built-in body, so just variant 0 gives text; 1, which is valid for agreements,
// gives an empty string here.
CString CAnimalRecord::GetLetterExample(int variant)
{
    return variant == 0 ? CString(kLetterExample) + kSampleFormEditingAdvice : CString();
}

// The form set number serves directly as the variant, and the other two arguments are ignored.
// Nothing is read from the record: the text is the same for every animal until the form expands
// its field references.
CString CAnimalRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetSalesContractSample(formSet);
}

// Works like GetDocumentSample but draws on the letter body, so form set 0 gives the letter
// example and every other set an empty text.
CString CAnimalRecord::GetLetterSample(int, int formSet, const char*) const
{
    return GetLetterExample(formSet);
}

// Passes the field reference where the animal's name belongs, not the name itself. The text built
// therefore stays general, and the form fills in the titled name of whichever animal it is opened
// for.
CString CAnimalRecord::GetGeneProbabilitiesFormText(int formKind, int index, int generations) const
{
    return BuildGeneProbabilitiesFormText("<FullTitledName>", formKind, index, generations);
}

// Uses the same field reference as the gene probabilities form, but the third argument has no name
// and is dropped, because the builder called here takes no generation count.
CString CAnimalRecord::GetPolygenicFormText(int formKind, int index, int) const
{
    return BuildPolygenicFamilialFormText("<FullTitledName>", formKind, index);
}
