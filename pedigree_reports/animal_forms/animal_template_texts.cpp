/*
 * Holds the words of the built-in animal form templates as constant character arrays: first the
 * notes that explain each sample to the user, then the texts that the boxes print. The notes are
 * prose with "~" term placeholders, while the box texts also carry "<...>" fields, "{...}"
 * formatting switches and "[...]" text functions, so a stray bracket or brace there changes the
 * markup. Nothing here runs or keeps state. The include is needed for linking: a const array at
 * namespace scope is private to its source file unless an extern declaration, here the header's,
 * comes before it.
 */
#include "pedigree_reports/animal_forms/animal_template_texts.h"

// ---- Notes ------------------------------------------------------------------------------

const char kStudCardNote[] =
    "This is one of the sample stud cards. A stud card is printed on both sides of a sheet of card: the front shows "
    "the ~animal~'s own picture with its name and details over it, the reverse its details and ~ancestors~.\r\n\r\n"
    "The picture on the front is the first picture of the ~animal~'s record, used as the watermark of the form: "
    "select Form Properties from the Form menu and look at its Watermark page. The fronts 'With Edge Bleed' print "
    "the picture right to the edges of the paper, which needs a printer that can print without margins; the others "
    "keep to the normal margins.\r\n\r\n"
    "To change a stud card, first make a copy of it (~Organise~ Forms... on the Form menu, then Duplicate Form...), "
    "then change the copy in Design Mode: double-click the text to change what it says, its text styles and where "
    "it stands.";

// States the layout in words (five generations, portrait, later generations on two lines each), so
// a change to the form's layout has to be repeated here. The details at the top that it mentions
// correspond to kSplitPedigreeText.
const char kSplitPedigreeNote[] =
    "This is an example of a ~customised~ pedigree form that prints five generations on a portrait page, with the "
    "~animal~'s details in a text at the top.\r\n\r\n"
    "The later generations of the table are split over two lines each, so that their names have room. In Design "
    "Mode, double-click the ~Ancestors~ table to change the number of generations, which of them are split, and "
    "the details each generation shows. This form needs ~AppName~ running on a version of the system that draws "
    "text sideways.";

// Names the Notes field because kNotesBoxText prints that field; pointing the box at another field
// would make this explanation wrong.
const char kPedigreeWithNotesNote[] =
    "This is an example of a ~customised~ pedigree form that includes a box at the bottom for this ~animal~'s "
    "notes.\r\n\r\n"
    "The notes box prints the Notes field of the ~animal~'s record: in Design Mode, double-click it to change its "
    "text, or drag its edges to make it larger or smaller.";

// "Ancestors" and "ancestor" are separate placeholders, in the plural with a capital and the
// singular without, so each has to keep the form its sentence needs.
const char kPictorialNote[] =
    "This is an example of a pictorial pedigree: the ~animal~'s own picture stands beside its details, and every "
    "~ancestor~ of the table is shown in a box of its own.\r\n\r\n"
    "The picture is the first picture of the ~animal~'s record. In Design Mode, double-click the picture box to "
    "choose another of its pictures, or the ~Ancestors~ box to change the grid, the generations and what each "
    "generation shows.";

// The menu, page and folder names are plain words, not "~" terms, so they have to match what the
// user sees on screen and on disk. Single quotes are used around 'watermark' because a double
// quote would end the literal unless escaped.
const char kWatermarkNote[] =
    "This is an example of a pedigree form with a picture printed faintly behind its boxes, a 'watermark'.\r\n\r\n"
    "Select Form Properties from the Form menu and look at its Watermark page to choose another picture, its size, "
    "how faint it prints, or to stop it. The sample picture is looked for in the SamplePictures folder of "
    "~AppName~: when it is not there the form prints without it.";

// Covers two separate pictures, the one behind the page and the one in the border, and so directs
// the user to two pages of Form Properties.
const char kWatermarkTiledBorderNote[] =
    "This is an example of a pedigree form with a small picture repeated faintly over the whole page, and a page "
    "border made of repeated pictures.\r\n\r\n"
    "Select Form Properties from the Form menu: the Watermark page chooses the picture and how it repeats, the Page "
    "Border page the border's pictures, lines and corners. A sample picture that is not in ~AppName~'s "
    "SamplePictures folder is left out and the rest of the form prints as it is.";

const char kTiledWatermarkNote[] =
    "This is an example of a pedigree form with a large title, a small picture repeated faintly over the whole "
    "page and a border with fancy corners.\r\n\r\n"
    "In Design Mode, double-click the title to change its words or its size. Select Form Properties from the Form "
    "menu and look at its Watermark and Page Border pages to change the picture behind the page and the border.";

// The repeated words belong to a picture, so changing them means choosing another picture; only
// the signature line is text that can be edited in Design Mode. The note keeps the two apart for
// that reason.
const char kTextWatermarkNote[] =
    "This is an example of a ~customised~ pedigree form that prints the words 'Pedigree Certificate' over and "
    "over, faintly, behind the whole page, with a line for a signature at the bottom.\r\n\r\n"
    "The words are a watermark picture shown small and repeated across the page: select Form Properties from the "
    "Form menu and look at its Watermark page to choose another picture, its size or its transparency. In Design "
    "Mode, double-click the signature line to change its text.";

// Worded for a group of certificates rather than one: "some of these certificates" leaves room for
// those without a picture behind the page. Keep it general if a detail is true of only one of
// them.
const char kCopperplateNote[] =
    "This is an example of a pedigree certificate in copperplate style: an ornate border with corner pieces, a "
    "decorative title and the ~ancestors~ in a table coloured by sex.\r\n\r\n"
    "The border is the page border of the form: select Form Properties from the Form menu and look at its Page "
    "Border page to change its lines or its corner pieces, and at its Watermark page for the picture some of these "
    "certificates print behind the page. The title is a picture shown by the Logo box: in Design Mode, "
    "double-click the box and choose another picture on its Logo page, or the default logo of your Preferences. A "
    "picture that is not in ~AppName~'s picture folders is left out and the rest of the certificate prints as it "
    "is.";

// ---- Box texts --------------------------------------------------------------------------

const char kStudCardTitleText[] = "{k+}<TitleHighlightStyle><FullTitledName>{k-}"
                                  "[e,\r\n{h-50%}{k+}<AdditionalTitlesHighlightStyle>%{k-}{h-},[m[j<AdditionalTitles>]]]";

// Each of the first three line breaks stands inside the [e,...] group of its value, not between
// the groups, so value and break are handled together. The registration number comes last and has
// no break, which keeps the text from ending in an empty line.
const char kStudCardDetailsText[] = "[e,%\r\n,[m<Breed>]][e,%\r\n,[m<Var>]][e,~DOB~: %\r\n,[m<DateOfBirth>]]"
                                    "[e,~ShortRegistrationNo~: %,[m<GCNumber>]]";

// Repeats the groups of kStudCardDetailsText after a switch to the colour ffffff, which is white.
// A change to the fields or labels of one text has to be made in the other as well.
const char kStudCardWhiteDetailsText[] = "{r#ffffff}[e,%\r\n,[m<Breed>]][e,%\r\n,[m<Var>]]"
                                         "[e,~DOB~: %\r\n,[m<DateOfBirth>]][e,~ShortRegistrationNo~: %,[m<GCNumber>]]";

// Here the break leads each [e,...] group instead of ending it, because the address before the
// groups brings no break of its own. Phone, fax, e-mail and web thus each start a new line, and
// nothing follows the last one.
const char kStudCardOwnerText[] = "{b+}At stud:{b-}\r\n<OwnerFullName>\r\n<OwnerAddress>[e,\r\n[m~Phone~]: %,"
                                  "[m<OwnerPhone>]][e,\r\n[m~Fax~]: %,[m<OwnerFax>]][e,\r\n[m~Email~]: %,"
                                  "[m[u<OwnerEmail>]]][e,\r\n[m~Web~]: %,[m[u<OwnerWebsite>]]]";

// The same text as kStudCardOwnerText behind the white colour switch; keep the two in step.
const char kStudCardWhiteOwnerText[] = "{r#ffffff}{b+}At stud:{b-}\r\n<OwnerFullName>\r\n<OwnerAddress>[e,\r\n"
                                       "[m~Phone~]: %,[m<OwnerPhone>]][e,\r\n[m~Fax~]: %,[m<OwnerFax>]][e,\r\n"
                                       "[m~Email~]: %,[m[u<OwnerEmail>]]][e,\r\n[m~Web~]: %,[m[u<OwnerWebsite>]]]";

// The tab stop set by {T35} serves the seller's and the buyer's lines alike, so it is given once.
// {L8} opens the block of the animal's details and {L0} has to close it before the price sentence.
// For the signatures {T8,48} sets two stops, matching the two {t} on each of the last two lines:
// the first dotted line and "Seller" share stop 8, the second and "Buyer" share stop 48.
const char kSaleAgreementText[] =
    "{h+50%}{b+}Sale Agreement{b-}{h-}\r\n"
    "\r\n"
    "Date: <$Date>\r\n"
    "\r\n"
    "{T35}{b+}Seller:{b-}{t}<OwnerFullName>\r\n"
    "{t}[j<OwnerAddress>]\r\n"
    "{b+}Buyer:{b-}{t}..................................................\r\n"
    "{t}..................................................\r\n"
    "\r\n"
    "The seller sells and the buyer buys the ~animal~:\r\n"
    "\r\n"
    "{L8}{b+}<FullTitledName>{b-}\r\n"
    "[e,~Sex~: %\r\n,[m<Sex>]][e,~Breed~: %\r\n,[m<Breed>]][e,~Variety~: %\r\n,[m<Var>]]"
    "[e,~DOB~: %\r\n,[m<DateOfBirth>]][e,~ShortRegistrationNo~: %\r\n,[m<GCNumber>]]"
    "[e,~Breeder~: %\r\n,[m<BreederFullName>]]{L0}\r\n"
    "for the price of ......................, paid in full on the date above.\r\n"
    "\r\n"
    "The seller declares that, to the best of the seller's knowledge, the ~animal~ is in good health on the date "
    "of sale and that the details above are correct. The buyer undertakes to give the ~animal~ proper care and "
    "housing, and to offer it back to the seller first should the buyer ever wish to part with it.\r\n"
    "\r\n"
    "\r\n"
    "{T8,48}{t}..................................{t}..................................\r\n"
    "{t}Seller{t}Buyer";

// One {T19} covers all five rows, so the values line up in a column whatever the length of the
// labels. Label, tab and value share one [e,...] group, which keeps a label from being separated
// from its value. The owner's row is last and so has no line break.
const char kSplitPedigreeText[] =
    "{h+50%}{b+}<FullTitledName>{b-}{h-}\r\n"
    "{T19}[e,{b+}[m~Sex~]:{t}{b-}%\r\n,[m<Sex>]][e,{b+}[m~Breed~]:{t}{b-}%\r\n,[m<Breed>]]"
    "[e,{b+}[m~DOB~]:{t}{b-}%\r\n,[m<DateOfBirth>]][e,{b+}[m~Breeder~]:{t}{b-}%\r\n,[m<BreederFullName>]]"
    "[e,{b+}[m~Owner~]:{t}{b-}%,[m<OwnerFullName>]]";

// The label stands outside any [e,...] group, so it prints even when the record has no notes.
const char kNotesBoxText[] = "{b+}~Notes~:{b-}\r\n<Notes>";

// The first {h-} closes the 100% enlargement before {h+20%} opens the next, so that the name's 20%
// is not added on top of the title's size.
const char kLargeTitleText[] = "{h+100%}{s+}Pedigree{s-}{h-}\r\n{h+20%}<FullTitledName>{h-}";

// The lines to write on are runs of full stops, without tab stops, so their length follows the
// font and the number of stops typed. All of it is one line with no break.
const char kTemplateSignatureText[] =
    "~PedigreeCertification~. ~Signed~...................................... ~Date~..................";
