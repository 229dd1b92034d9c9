/*
 * Maps field ids to stable text names and to help texts through one constant table in which the
 * position of a row is the field id. GetFieldIdentifier indexes the table directly,
 * FindFieldIdByIdentifier searches it in the other direction, and GetFieldHelpText takes a row's
 * raw help and has its marked terms expanded. Id 0 doubles as the answer for failure: a bad id
 * gives the name of row 0, and an unknown name gives 0. The table is never written, so the
 * functions need no set-up or order of calls among themselves. Row order, spelling and the pairs
 * of tildes in the help are therefore what a change must preserve.
 */
#include "store/fields/field_identifiers.h"

#include "values/terms_service.h"

namespace {

// One row of the table below, made up of two pointers to string literals that nothing has to free.
// A row does not carry its id: the number comes from its position and is repeated only in the
// comment at its end. Inserting or deleting a row in the middle would shift the id of every later
// field, so a row whose field is not in use still keeps its place, as g_unused_1 does at 6. The
// array has 481 entries, for ids 0 to 480. With a row too few, the last entry would have a null
// identifier, which the functions below do not expect.
struct FieldIdentifierRow {
    // Filled in on every row, including the reserved ones, so lookups use it without a null test.
    // Leading underscores belong to the name: row 18 is "__a_flag_entire", and a search for
    // "a_flag_entire" does not find it. Names should differ by more than upper and lower case, as
    // the search ignores case and stops at the first match. Neighbouring ids need not share a
    // prefix: 421 starts with "a_" and 422 with "c_", so a range of ids should not be used to tell
    // what a field belongs to.
    const char* identifier;
    // The text as written, before its terms are expanded, or null for a field with no help, such
    // as a_refanimal_father at 27. Words between tildes, such as ~animal~ or ~AppName~, are
    // markers for ExpandTerms, so the text should reach a user through GetFieldHelpText and not
    // straight from here. Since the same character opens and closes a marker, tildes must come in
    // pairs. Paragraphs are separated by "\r\n\r\n". Long texts are split over adjacent literals,
    // which the compiler joins without adding a space, so each piece has to carry its own blank at
    // the join.
    const char* help;
};

// Row n names field id n. The identifiers are the stable names of fields in stored and
// exchanged data: never change one.
const FieldIdentifierRow
    kFieldIdentifierTable
        [kMaxFieldId + 1] =
            {
                {"invalid", nullptr}, // 0
                {"ignore", nullptr},  // 1
                {"g_str_u1",
                 "The use of this field is not predefined - it is for your use if you wish to define an additional "
                 "field.\r\n\r\nTo give the field a name other than User Field 1, select Configure|Advanced|Field "
                 "Names."}, // 2
                {"g_str_u2",
                 "The use of this field is not predefined - it is for your use if you wish to define an additional "
                 "field.\r\n\r\nTo give the field a name other than User Field 2, select Configure|Advanced|Field "
                 "Names."}, // 3
                {"g_str_u3",
                 "The use of this field is not predefined - it is for your use if you wish to define an additional "
                 "field.\r\n\r\nTo give the field a name other than User Field 3, select Configure|Advanced|Field "
                 "Names."},                                                                                        // 4
                {"g_strmulti_notes", "This is a general purpose notes field. Use it to store any text you like."}, // 5
                {"g_unused_1", nullptr},                                                                           // 6
                {"g_unused_2", nullptr},                                                                           // 7
                {"g_unused_3", nullptr},                                                                           // 8
                {"g_unused_4", nullptr},                                                                           // 9
                {"g_unused_5", nullptr},                                                                           // 10
                {"g_unused_6", nullptr},                                                                           // 11
                {"g_unused_7", nullptr},                                                                           // 12
                {"g_unused_8", nullptr},                                                                           // 13
                {"g_unused_9", nullptr},                                                                           // 14
                {"a_str_name", "This is the ~animal~'s registered or full name, without any titles."},             // 15
                {"a_str_petname",
                 "This is the ~animal~'s pet name or call name, the name it is known by at home."}, // 16
                {"a_flag_male", "This says whether the ~animal~ is male or female."},               // 17
                {"__a_flag_entire", nullptr},                                                       // 18
                {"a_str_missingancestor",
                 "This is the text shown in pedigrees in place of an ancestor that is not recorded."}, // 19
                {"a_str_vacc_summary",
                 "This is a summary of the ~animal~'s vaccinations, kept up to date from its vaccination records."}, // 20
                {"a_strpath_picture1", "This is the file name of the ~animal~'s main picture."},                // 21
                {"a_currency_saleprice", "This is the price at which the ~animal~ was sold."},                  // 22
                {"a_currency_purchaseprice", "This is the price that was paid for the ~animal~."},              // 23
                {"a_refcontact_owner", "This is the contact who owns the ~animal~."},                           // 24
                {"a_refcontact_breeder", "This is the contact who bred the ~animal~."},                         // 25
                {"a_refcontact_usualvet", "This is the vet who usually treats the ~animal~."},                  // 26
                {"a_refanimal_father", nullptr},                                                                // 27
                {"a_refanimal_mother", nullptr},                                                                // 28
                {"__a_refanimal_mate", nullptr},                                                                // 29
                {"a_date_birth", "This is the date on which the ~animal~ was born."},                           // 30
                {"a_date_death", "This is the date on which the ~animal~ died, if it has died."},               // 31
                {"a_str_causeofdeath", "This is the cause of the ~animal~'s death."},                           // 32
                {"a_str_weight", "This is the weight of the ~animal~."},                                        // 33
                {"__a_str_height", nullptr},                                                                    // 34
                {"__a_str_length", nullptr},                                                                    // 35
                {"a_str_cage", "This is the cage, pen or other place where the ~animal~ is kept."},             // 36
                {"__a_str_brandmark", nullptr},                                                                 // 37
                {"__a_str_sexingmethod", nullptr},                                                              // 38
                {"__a_flag_sexproven", nullptr},                                                                // 39
                {"a_str_regno", "This is the ~animal~'s registration number."},                                 // 40
                {"a_str_regbody", "This is the body with which the ~animal~ is registered."},                   // 41
                {"a_date_registered", "This is the date on which the ~animal~ was registered."},                // 42
                {"a_str_regno2", "This is the ~animal~'s registration number with a second registering body."}, // 43
                {"a_str_regbody2", "This is the second body with which the ~animal~ is registered."},           // 44
                {"a_date_registered2",
                 "This is the date on which the ~animal~ was registered with the second registering body."}, // 45
                {"a_str_studbookno", "This is the ~animal~'s stud book number."},                            // 46
                {"a_str_countryimportedfrom", "This is the country from which the ~animal~ was imported."},  // 47
                {"a_str_countryexportedto", "This is the country to which the ~animal~ was exported."},      // 48
                {"a_strmulti_faults", "These are the faults noted for the ~animal~."},                       // 49
                {"a_str_tattoo", "This is the ~animal~'s tattoo, microchip or other identification mark."},  // 50
                {"a_refcontact_purchasedfrom", nullptr},                                                     // 51
                {"a_date_purchased", "This is the date on which the ~animal~ was bought."},                  // 52
                {"a_refcontact_soldto", nullptr},                                                            // 53
                {"a_date_sold", "This is the date on which the ~animal~ was sold."},                         // 54
                {"__a_str_brscode", nullptr},                                                                // 55
                {"__a_str_hipscore", nullptr},                                                               // 56
                {"__a_str_OFAnumber", nullptr},                                                              // 57
                {"__a_str_CERFnumber", nullptr},                                                             // 58
                {"__a_date_eyetest", nullptr},                                                               // 59
                {"__a_str_eyetestresult", nullptr},                                                          // 60
                {"a_str_bloodtype", "This is the ~animal~'s blood type."},                                   // 61
                {"a_strmulti_healthnotes", "These are notes about the ~animal~'s health."},                  // 62
                {"a_str_temperament", "This describes the ~animal~'s temperament."},                         // 63
                {"a_str_breeddb_full", "This is the full name of the ~breed~."},                             // 64
                {"a_str_breeddb_short", "This is the short name or abbreviation of the ~breed~."},           // 65
                {"a_str_breeddb_group", "This is the group to which the ~breed~ belongs."},                  // 66
                {"a_str_breeddb_othergenotype",
                 "This is the genotype of the ~breed~ for genes other than those listed separately."},             // 67
                {"a_str_breeddb_gestation", "This is the gestation period of the ~breed~."},                       // 68
                {"__a_str_breeddb_number", nullptr},                                                               // 69
                {"a_str_breeddb_coatpattern", "This is the coat pattern of the ~breed~."},                         // 70
                {"a_str_breeddb_coatpatterngenotype", "This is the genotype of the coat pattern of the ~breed~."}, // 71
                {"a_str_breeddb_coatcolour", "This is the coat colour of the ~breed~."},                           // 72
                {"a_str_breeddb_coatcolourgenotype", "This is the genotype of the coat colour of the ~breed~."},   // 73
                {"a_str_breeddb_eyecolour", "This is the eye colour of the ~breed~."},                             // 74
                {"a_str_breeddb_eyecolourgenotype", "This is the genotype of the eye colour of the ~breed~."},     // 75
                {"__a_str_breeddb_eartype", nullptr},                                                              // 76
                {"__a_str_breeddb_tailtype", nullptr},                                                             // 77
                {"__a_str_breeddb_genus", nullptr},                                                                // 78
                {"a_str_breeddb_species", "This is the species to which the ~breed~ belongs."},                    // 79
                {"__a_str_breeddb_subspecies", nullptr},                                                           // 80
                {"__a_str_breeddb_emscode", nullptr},                                                              // 81
                {"a_str_title_full", "This is the full form of the title."},                                       // 82
                {"a_str_title_short", "This is the short form or abbreviation of the title."},                     // 83
                {"a_str_title_highlightstyle", nullptr},                                                           // 84
                {"a_strmulti_additionaltitles",
                 "These are titles of the ~animal~ in addition to those in its name."},                         // 85
                {"a_str_breeddb_furtype", "This is the fur type of the ~breed~."},                              // 86
                {"a_str_namesuffix", "This is text shown after the ~animal~'s name, such as a kennel suffix."}, // 87
                {"__a_str_breeddb_supergroup", nullptr},                                                        // 88
                {"a_strpath_picture2", "This is the file name of the ~animal~'s second picture."},              // 89
                {"a_strpath_picture3", "This is the file name of the ~animal~'s third picture."},               // 90
                {"a_strpath_picture4", "This is the file name of the ~animal~'s fourth picture."},              // 91
                {"a_flag_inbreedinglock",
                 "When this is set, the ~animal~'s inbreeding coefficient is kept as it is and not recalculated."}, // 92
                {"a_str_breeddb_var", "This is the variety of the ~breed~."},                                   // 93
                {"c_str_title",
                 "Enter the person's ~contacttitle~ here. If the contact record refers to an ~organisation~, leave "
                 "this empty."}, // 94
                {"c_str_forename",
                 "Enter the person's ~forenames~ or initials here. If the contact record refers to an "
                 "~organisation~, leave this empty."}, // 95
                {"c_str_surname",
                 "This field should be used for the person's ~surname~, or, if the contact record refers to an "
                 "~organisation~, the ~organisation~ name."}, // 96
                {"c_str_prefixes",
                 "Enter the ~cattery~ name the contact uses in the names of the ~animals~ they breed or own; more "
                 "than one may be given, separated by commas.\r\n\r\nWhen you type the name of ~aanimal~, ~AppName~ "
                 "guesses its breeder and owner from these names: a contact whose ~cattery~ name starts the "
                 "~animal~'s name is offered as its breeder, and one whose ~cattery~ name ends it (after words such "
                 "as 'of' or 'von') as its owner."}, // 97
                {"c_strtel_phone",
                 "Enter the contact's telephone number.\r\n\r\nWhen the 'Enable field formats' preference is on and "
                 "the 'Use advanced contact records' preference is chosen (both on the Preferences window of the "
                 "Configure menu), you can choose the format of the number beside it, and the number is checked "
                 "against that format when the record is saved."}, // 98
                {"c_strtel_fax",
                 "Enter the contact's fax number.\r\n\r\nWhen the 'Enable field formats' preference is on and the "
                 "'Use advanced contact records' preference is chosen (both on the Preferences window of the "
                 "Configure menu), you can choose the format of the number beside it, and the number is checked "
                 "against that format when the record is saved."}, // 99
                {"c_strtel_mobile",
                 "Enter the contact's mobile telephone number.\r\n\r\nWhen the 'Enable field formats' preference is "
                 "on and the 'Use advanced contact records' preference is chosen (both on the Preferences window of "
                 "the Configure menu), you can choose the format of the number beside it, and the number is checked "
                 "against that format when the record is saved."}, // 100
                {"c_stremail_email",
                 "Enter the contact's email address.\r\n\r\nTo send the contact a mail message, right-click over the "
                 "contact's name in the record list and select Send Mail Message."}, // 101
                {"c_strmulti_addr",
                 "Enter the contact's postal address, one line of it on each line of this box. Leave the country out "
                 "unless you want it printed: the country is kept in a field of its own and is not printed in the "
                 "address unless you type it in here.\r\n\r\nWhen the 'Enable field formats' preference is on and "
                 "the 'Use advanced contact records' preference is chosen (both on the Preferences window of the "
                 "Configure menu), you can choose the format of the address below it, and the address is checked "
                 "against that format when the record is saved."}, // 102
                {"c_str_country",
                 "Enter the country in which the contact lives.\r\n\r\nThe country is not printed as part of the "
                 "contact's address unless you also type it into the address itself."}, // 103
                {"c_strwebsite_website",
                 "Enter the address of the contact's web site.\r\n\r\nTo visit the web site, right-click over the "
                 "contact's name in the record list and select Visit Web Site."}, // 104
                {"c_flag_breeder",
                 "If you know someone is a breeder, you should tick this box. By doing so, they will be included in "
                 "the list of contacts that is displayed when you select the breeder of ~aanimal~."}, // 105
                {"c_flag_judge",
                 "If you know someone is a judge, you should tick this box. By doing so, they will be included in "
                 "the list of judges that is displayed when you are entering show records."}, // 106
                {"__c_flag_handler", nullptr},                                                                  // 107
                {"c_flag_showmanager",
                 "If you know someone is a ~showmanager~, you should tick this box. By doing so, they will be "
                 "included in the list of ~showmanagers~ that is displayed when you are entering show records."}, // 108
                {"c_flag_studowner",
                 "If you know someone is a stud owner, you should tick this box, so that you can use the fact when "
                 "searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 109
                {"c_flag_vet",
                 "If you know someone is a vet, you should tick this box. By doing so, they will be included in the "
                 "list of vets that is displayed when you are entering veterinary records, vaccination records, or "
                 "when specifying the usual vet for ~aanimal~."}, // 110
                {"c_flag_clubsecretary",
                 "If you know someone is a club secretary, you should tick this box, so that you can use the fact "
                 "when searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 111
                {"c_flag_supplier",
                 "If you know someone is a supplier, you should tick this box, so that you can use the fact when "
                 "searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 112
                {"c_flag_media",
                 "If you know someone is a media contact, you should tick this box, so that you can use the fact "
                 "when searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 113
                {"c_flag_employee",
                 "If you know someone is an employee, you should tick this box, so that you can use the fact when "
                 "searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 114
                {"c_flag_petshop",
                 "If you know someone is a pet shop, you should tick this box, so that you can use the fact when "
                 "searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 115
                {"c_flag_other",
                 "This is an unused attribute which you can choose to use for whatever you like. Note that on the "
                 "User Fields tab there are further fields for your own use."}, // 116
                {"c_strmulti_showsmanaged",
                 "When a contact record is for a ~showmanager~, you can use this field to list the names of the "
                 "shows they are associated with."}, // 117
                {"c_strmulti_animalsbred",
                 "Use this field to list the ~breeds~ that a given breeder is involved with."}, // 118
                {"c_strmulti_clubssecretaryof",
                 "Here you can list the clubs for which the contact is secretary."}, // 119
                {"c_strmulti_animalsjudged",
                 "For a contact that is a judge, this field should be used to list those ~breeds~ the judge is "
                 "accredited for."}, // 120
                {"c_flag_showorganisingbody",
                 "If you know someone is a show ~organising~ body, you should tick this box, so that you can use the "
                 "fact when searching, finding or indexing your contacts, or when maintaining a mailing list."}, // 121
                {"c_unused_reserved", nullptr},                                                                 // 122
                {"c_flag_hasemailaddress", nullptr},                                                            // 123
                {"c_flag_haswebsite", nullptr},                                                                 // 124
                {"c_flag_stud_enquiry",
                 "Tick this box when the contact has enquired about your studs. To see every contact who has, pick "
                 "'Stud enquiries' from the View list of the contact records."}, // 125
                {"m_date_start",
                 "This field should store the first date on which mating occurred. This is required."}, // 126
                {"m_date_end",
                 "Enter the last date on which mating occurred. This is optional; normally you'd only enter this "
                 "if mating took place on a range of days."}, // 127
                {"m_date_birth",
                 "Enter the actual ~dateofbirth~ of the resulting ~litter~ here.\r\n\r\nTIP: If you want to "
                 "enter details of the ~children~ in the ~litter~, click on the Tools menu (at the top of the "
                 "main window) and select ~Litter~ Mates."}, // 128
                {"__m_date_laid", nullptr},                                                                     // 129
                {"m_refanimal_father",
                 "Select the ~father~ here."}, // 130
                {"m_refanimal_mother",
                 "Select the ~mother~ here."}, // 131
                {"m_str_tag", nullptr},                                                                         // 132
                {"m_currency_fee",
                 "This is for the actual fee for the mating, excluding other costs e.g. boarding fees."}, // 133
                {"m_currency_costs",
                 "This is for costs additional to the actual mating fee, e.g. boarding or vet fees."}, // 134
                {"m_str_costsreason",
                 "When an amount for costs has been entered, you should enter the reason here e.g. 'boarding'."}, // 135
                {"m_str_litterregno",
                 "Enter any ~litter~ registration number you may have."}, // 136
                {"m_str_numlive",
                 "Enter the number of ~children~ that were live on the ~dateofbirth~."}, // 137
                {"__m_str_numstillborn", nullptr},                                                              // 138
                {"m_str_numdiedinnesting",
                 "Enter the number of ~children~ that died prior to leaving the ~mother~."}, // 139
                {"m_strmulti_mothersdiet",
                 "This is intended for recording special dietary requirements of the ~mother~, e.g. when "
                 "visiting for mating."}, // 140
                {"__m_strmulti_birthingassistance", nullptr},                                                   // 141
                {"m_str_birthweight_avg",
                 "This can be used to note the average ~birth~ weights of the ~litter~ mates."}, // 142
                {"m_str_birthweight_range",
                 "This can be used to record the range of ~birth~ weights seen in the ~litter~ mates."}, // 143
                {"m_str_readywhen",
                 "This is the number of days after the ~dateofbirth~ after which ~children~ may leave the "
                 "~mother~."}, // 144
                {"m_flag_hasaddedstudfeeandcostsacctent", nullptr},                                             // 145
                {"__m_flag_artificialinsem", nullptr},                                                          // 146
                {"m_int_survivingmales",
                 "Enter the number of surviving males here."}, // 147
                {"m_int_survivingfemales",
                 "Enter the number of surviving females here."}, // 148
                {"m_unused_5", nullptr},                                                                        // 149
                {"m_unused_6", nullptr},                                                                        // 150
                {"m_unused_7", nullptr},                                                                        // 151
                {"m_unused_8", nullptr},                                                                        // 152
                {"m_unused_9", nullptr},                                                                        // 153
                {"s_refanimal_animal", nullptr},                                                                // 154
                {"s_str_showname",
                 "This should be the name of the show - sometimes this is the same as a club. If the same show "
                 "is run annually, we suggest that you don't include the date as part of the show name - the "
                 "date of the show can be recorded separately. This field must be given."}, // 155
                {"s_date_show",
                 "Specify the date of the show here. This field must be given."}, // 156
                {"s_str_classname",
                 "This should be the name of the class/ring into which the ~animal~ is entered. This field must "
                 "be given."}, // 157
                {"s_str_classnumber",
                 "Enter any class/ring number here."}, // 158
                {"s_str_catalognumber",
                 "Enter any ~catalogue~ number for this entry here."}, // 159
                {"s_str_placing",
                 "This should be used to record the 'main' result of this entry in the class/ring."}, // 160
                {"s_str_otheraward",
                 "This is a place for you to enter other award(s) your ~animal~ may have won but which ~AppName~ "
                 "does not have a specific field for."}, // 161
                {"s_refcontact_judge", nullptr},                                                                // 162
                {"s_str_numentered",
                 "This should be the number of entries that were submitted for this class/ring.\r\n\r\nNOTE: "
                 "There is a separate field for the number of entries that actually appeared on the day."}, // 163
                {"s_str_numshown",
                 "This should be the number of entries that appeared on the day for this class/ring."}, // 164
                {"s_strmulti_judgescomments",
                 "This is where you should record the judges comments/critique."}, // 165
                {"s_flag_cc", nullptr},                                                                         // 166
                {"s_flag_cc_reserve", nullptr},                                                                 // 167
                {"s_flag_gcc", nullptr},                                                                        // 168
                {"s_flag_gcc_reserve", nullptr},                                                                // 169
                {"s_flag_pc", nullptr},                                                                         // 170
                {"s_flag_pc_reserve", nullptr},                                                                 // 171
                {"s_flag_gpc", nullptr},                                                                        // 172
                {"s_flag_gpc_reserve", nullptr},                                                                // 173
                {"__s_flag_bob", nullptr},                                                                      // 174
                {"__s_flag_bov", nullptr},                                                                      // 175
                {"s_flag_bis", nullptr},                                                                        // 176
                {"__s_flag_supreme_bis", nullptr},                                                              // 177
                {"__s_flag_merit", nullptr},                                                                    // 178
                {"__s_flag_ic", nullptr},                                                                       // 179
                {"__s_flag_cace", nullptr},                                                                     // 180
                {"__s_flag_cape", nullptr},                                                                     // 181
                {"__s_flag_cagcib", nullptr},                                                                   // 182
                {"__s_flag_cagpib", nullptr},                                                                   // 183
                {"__s_flag_cacib", nullptr},                                                                    // 184
                {"__s_flag_capib", nullptr},                                                                    // 185
                {"__s_flag_cac", nullptr},                                                                      // 186
                {"__s_flag_cap", nullptr},                                                                      // 187
                {"__s_flag_bb", nullptr},                                                                       // 188
                {"__s_flag_colourcert", nullptr},                                                               // 189
                {"s_flag_bos", nullptr},                                                                        // 190
                {"__s_flag_multiple_bis", nullptr},                                                             // 191
                {"__s_flag_bog", nullptr},                                                                      // 192
                {"s_str_sponsor",
                 "This is where you should record the name of any sponsor of this class/ring. E.g. a club name."}, // 193
                {"s_currency_entryfee",
                 "Specify the entry fee here."}, // 194
                {"s_date_entered",
                 "This is the date on which you submitted your entry for the show."}, // 195
                {"s_currency_prizemoney",
                 "Enter any prize money awarded here."}, // 196
                {"__s_refcontact_handler", nullptr},                                                            // 197
                {"s_date_closing",
                 "This is the closing date for entries to the show. Optional."}, // 198
                {"s_str_points",
                 "If you show using a points based system to record results, you can enter any points awarded "
                 "here. This may or may not be appropriate to you, depending on your country and/or governing "
                 "~organisation~."}, // 199
                {"s_strmulti_location",
                 "Enter the location of the show here."}, // 200
                {"s_refcontact_manager", nullptr},                                                              // 201
                {"s_refcontact_organisingbody", nullptr},                                                       // 202
                {"s_flag_hasaddedprizemoneyacctent", nullptr},                                                  // 203
                {"s_flag_hasaddedentryfeeacctent", nullptr},                                                    // 204
                {"s_flag_hasaddedapptent", nullptr},                                                            // 205
                {"__s_refcontact_groupjudge", nullptr},                                                         // 206
                {"__s_refcontact_referee", nullptr},                                                            // 207
                {"s_refcontact_bisjudge", nullptr},                                                             // 208
                {"__s_refcontact_bobjudge", nullptr},                                                           // 209
                {"__s_refcontact_bovjudge", nullptr},                                                           // 210
                {"s_flag_male",
                 "If the class/ring is for a specific sex, select the sex here."}, // 211
                {"s_str_type",
                 "This is the 'type' of the class/ring."}, // 212
                {"__s_flag_bp", nullptr},                                                                       // 213
                {"__s_flag_bpib", nullptr},                                                                     // 214
                {"__s_flag_bpib_reserve", nullptr},                                                             // 215
                {"__s_flag_best_avnsc", nullptr},                                                               // 216
                {"__s_flag_best_av", nullptr},                                                                  // 217
                {"__s_flag_best_brace_in_group", nullptr},                                                      // 218
                {"__s_flag_best_brace_in_group_reserve", nullptr},                                              // 219
                {"__s_flag_best_brace_in_show", nullptr},                                                       // 220
                {"__s_flag_best_brace_in_show_reserve", nullptr},                                               // 221
                {"s_flag_best_veteran", nullptr},                                                               // 222
                {"__s_flag_bog_reserve", nullptr},                                                              // 223
                {"s_flag_bis_reserve", nullptr},                                                                // 224
                {"__s_flag_bob_reserve", nullptr},                                                              // 225
                {"s_flag_best_veteran_reserve", nullptr},                                                       // 226
                {"__s_flag_bov_reserve", nullptr},                                                              // 227
                {"s_flag_bis_child", nullptr},                                                                  // 228
                {"j_refanimal_animal", nullptr},                                                                // 229
                {"j_refcontact_vet", nullptr},                                                                  // 230
                {"j_date_jab", "This is the date of the vaccination."},                                         // 231
                {"j_str_type1", "This is the type of the first vaccine given."},                                // 232
                {"j_str_vaccinebrand1", "This is the brand of the first vaccine given."},                       // 233
                {"j_str_batchnos1", "These are the batch numbers of the first vaccine given."},                 // 234
                {"j_str_type2", "This is the type of the second vaccine given."},                               // 235
                {"j_str_vaccinebrand2", "This is the brand of the second vaccine given."},                      // 236
                {"j_str_batchnos2", "These are the batch numbers of the second vaccine given."},                // 237
                {"j_str_type3", "This is the type of the third vaccine given."},                                // 238
                {"j_str_vaccinebrand3", "This is the brand of the third vaccine given."},                       // 239
                {"j_str_batchnos3", "These are the batch numbers of the third vaccine given."},                 // 240
                {"j_str_type4", "This is the type of the fourth vaccine given."},                               // 241
                {"j_str_vaccinebrand4", "This is the brand of the fourth vaccine given."},                      // 242
                {"j_str_batchnos4", "These are the batch numbers of the fourth vaccine given."},                // 243
                {"v_refanimal_animal", nullptr},                                                                // 244
                {"v_refcontact_vet", nullptr},                                                                  // 245
                {"v_date_visit", "This is the date of the visit to the vet."},                                  // 246
                {"v_str_summary", "This is a summary of the visit to the vet."},                                // 247
                {"v_currency_fee", "This is the vet's fee for the visit."},                                     // 248
                {"v_flag_hasaddedacctent", nullptr},                                                            // 249
                {"v_flag_hasaddedapptent", nullptr},                                                            // 250
                {"v_unused_3", nullptr},                                                                        // 251
                {"v_unused_4", nullptr},                                                                        // 252
                {"v_unused_5", nullptr},                                                                        // 253
                {"v_unused_6", nullptr},                                                                        // 254
                {"v_unused_7", nullptr},                                                                        // 255
                {"v_unused_8", nullptr},                                                                        // 256
                {"v_unused_9", nullptr},                                                                        // 257
                {"l_flag_user", nullptr},                                                                       // 258
                {"l_unused_1", nullptr},                                                                        // 259
                {"l_unused_2", nullptr},                                                                        // 260
                {"l_unused_3", nullptr},                                                                        // 261
                {"l_unused_4", nullptr},                                                                        // 262
                {"l_unused_5", nullptr},                                                                        // 263
                {"l_unused_6", nullptr},                                                                        // 264
                {"l_unused_7", nullptr},                                                                        // 265
                {"l_unused_8", nullptr},                                                                        // 266
                {"l_unused_9", nullptr},                                                                        // 267
                {"ap_date_appt", "Enter the date of the appointment/task here."},                               // 268
                {"ap_tod_appt", "Enter the time of the appointment/task here."},                                // 269
                {"ap_str_description",
                 "Enter a summary for the appointment/task here. E.g. 'vet visit' etc. More detailed information "
                 "should go in the Notes field (click on the Notes tab)."}, // 270
                {"ap_date_reminder",
                 "Enter the date on which you want to be reminded of this appointment/task."}, // 271
                {"ap_tod_reminder",
                 "Enter the time at which you want to be reminded of this appointment/task."}, // 272
                {"ap_date_autodelete",
                 "Enter the date on which you want this appointment/task to be automatically deleted."}, // 273
                {"ap_tod_autodelete",
                 "Enter the time at which you want this appointment/task to be automatically deleted."}, // 274
                {"ap_refanimal_link", nullptr},                                                  // 275
                {"ap_refcontact_link", nullptr},                                                 // 276
                {"ap_flag_takenplace", nullptr},                                                 // 277
                {"ap_unused_1", nullptr},                                                        // 278
                {"ap_unused_2", nullptr},                                                        // 279
                {"ap_unused_3", nullptr},                                                        // 280
                {"ap_unused_4", nullptr},                                                        // 281
                {"ap_unused_5", nullptr},                                                        // 282
                {"ap_unused_6", nullptr},                                                        // 283
                {"ap_unused_7", nullptr},                                                        // 284
                {"ap_unused_8", nullptr},                                                        // 285
                {"ap_unused_9", nullptr},                                                        // 286
                {"tm_refanimal_father", nullptr},                                                // 287
                {"tm_refanimal_mother", nullptr},                                                // 288
                {"tm_unused_1", nullptr},                                                        // 289
                {"tm_unused_2", nullptr},                                                        // 290
                {"tm_unused_3", nullptr},                                                        // 291
                {"tm_unused_4", nullptr},                                                        // 292
                {"tm_unused_5", nullptr},                                                        // 293
                {"tm_unused_6", nullptr},                                                        // 294
                {"tm_unused_7", nullptr},                                                        // 295
                {"tm_unused_8", nullptr},                                                        // 296
                {"tm_unused_9", nullptr},                                                        // 297
                {"ac_date_acct", "This is the date of the accounting entry."},                   // 298
                {"ac_refcontact_link", nullptr},                                                 // 299
                {"ac_refanimal_link", nullptr},                                                  // 300
                {"ac_str_category", nullptr},                                                    // 301
                {"ac_str_num",
                 "This is the number of the accounting entry, such as an invoice or receipt number."}, // 302
                {"ac_str_description", "This describes the accounting entry."},                        // 303
                {"ac_currency_expensegross", nullptr},                                                 // 304
                {"ac_currency_expensenet", nullptr},                                                   // 305
                {"ac_currency_expensevat", nullptr},                                                   // 306
                {"ac_currency_incomegross", nullptr},                                                  // 307
                {"ac_currency_incomenet", nullptr},                                                    // 308
                {"ac_currency_incomevat", nullptr},                                                    // 309
                {"ac_flag_expense", nullptr},                                                          // 310
                {"ac_date_paid", "This is the date on which the entry was paid."},                     // 311
                {"ac_flag_paid", "This says whether the entry has been paid."},                        // 312
                {"ac_str_vatcode", "This is the tax code of the entry."},                              // 313
                {"ac_str_vatrate", "This is the tax rate of the entry."},                              // 314
                {"ac_date_entered", nullptr},                                                          // 315
                {"ac_tod_entered", nullptr},                                                           // 316
                {"ac_refcontact_user", nullptr},                                                       // 317
                {"ac_unused_2", nullptr},                                                              // 318
                {"ac_unused_3", nullptr},                                                              // 319
                {"ac_unused_4", nullptr},                                                              // 320
                {"ac_unused_5", nullptr},                                                              // 321
                {"ac_unused_6", nullptr},                                                              // 322
                {"ac_unused_7", nullptr},                                                              // 323
                {"ac_unused_8", nullptr},                                                              // 324
                {"ac_unused_9", nullptr},                                                              // 325
                {"t_str_name", nullptr},                                                               // 326
                {"t_str_addr", nullptr},                                                               // 327
                {"t_str_tel", nullptr},                                                                // 328
                {"t_refinter", nullptr},                                                               // 329
                {"t_refintra", nullptr},                                                               // 330
                {"x_titledanimal", nullptr},                                                           // 331
                {"x_fullcontactname", nullptr},                                                        // 332
                {"__x_sexandstatus", nullptr},                                                         // 333
                {"__x_sexwithstatusfolded", nullptr},                                                  // 334
                {"x_unused_3", nullptr},                                                               // 335
                {"x_unused_4", nullptr},                                                               // 336
                {"x_unused_5", nullptr},                                                               // 337
                {"x_unused_6", nullptr},                                                               // 338
                {"x_unused_7", nullptr},                                                               // 339
                {"x_unused_8", nullptr},                                                               // 340
                {"x_unused_9", nullptr},                                                               // 341
                {"j_flag_hasaddedvetent", nullptr},                                                    // 342
                {"__s_flag_cacc", nullptr},                                                            // 343
                {"__s_flag_cagc", nullptr},                                                            // 344
                {"__s_flag_casc", nullptr},                                                            // 345
                {"__s_flag_caic", nullptr},                                                            // 346
                {"__s_flag_cacn", nullptr},                                                            // 347
                {"__s_flag_cagn", nullptr},                                                            // 348
                {"__s_flag_casn", nullptr},                                                            // 349
                {"__s_flag_cain", nullptr},                                                            // 350
                {"__s_flag_bis_neuter", nullptr},                                                      // 351
                {"s_str_showstatus",
                 "This is the overall status of the show - e.g. Championship, Sanction etc."}, // 352
                {"s_str_showkind",
                 "This is the kind of show - e.g. All ~Breed~, specific ~breed~, etc."}, // 353
                {"__s_flag_winners_maleanimal", nullptr},                                              // 354
                {"__s_flag_winners_maleanimal_reserve", nullptr},                                      // 355
                {"__s_flag_winners_femaleanimal", nullptr},                                            // 356
                {"__s_flag_winners_femaleanimal_reserve", nullptr},                                    // 357
                {"__s_flag_bow", nullptr},                                                             // 358
                {"s_str_points_shadow", nullptr},                                                      // 359
                {"s_unused47", nullptr},                                                               // 360
                {"s_unused48", nullptr},                                                               // 361
                {"s_unused49", nullptr},                                                               // 362
                {"c_flag_usedyourstuds",
                 "Tick this box when the contact has used your studs. To see every contact who has, pick 'Contacts "
                 "who have used your studs' from the View list of the contact records."}, // 363
                {"c_flag_usedtheirstuds",
                 "Tick this box when you have used the contact's studs. To see every such contact, pick 'Contacts "
                 "whose studs you have used' from the View list of the contact records."}, // 364
                {"c_flag_animal_enquiry",
                 "Tick this box when the contact has enquired about buying ~aanimal~. To see every contact who has, "
                 "pick '~Child~/~animal~ sales enquiries' from the View list of the contact records."}, // 365
                {"c_flag_boughtanimalsfromyou",
                 "Tick this box when the contact has bought ~children~/~animals~ from you. To see every such "
                 "contact, pick 'Contacts who have bought ~children~/~animals~ from you' from the View list of the "
                 "contact records."}, // 366
                {"c_flag_boughtanimalsfromthem",
                 "Tick this box when you have bought ~children~/~animals~ from the contact. To see every such "
                 "contact, pick 'Contacts from whom you have bought ~children~/~animals~' from the View list of the "
                 "contact records."}, // 367
                {"c_date_studenquiry",
                 "Enter the date of the contact's latest stud enquiry. The 'Stud enquiries' view of the contact "
                 "records (pick it from the View list) shows the newest enquiries first."}, // 368
                {"c_date_saleenquiry",
                 "Enter the date of the contact's latest enquiry about buying ~aanimal~. The '~Child~/~animal~ sales "
                 "enquiries' view of the contact records (pick it from the View list) shows the newest enquiries "
                 "first."}, // 369
                {"c_strmulti_clubsmemberof",
                 "This field is for listing those clubs that this contact is a member of."}, // 370
                {"c_str_addrmask",
                 "This is the format of the contact's address: the way its lines are laid out, which the address is "
                 "checked against when the record is saved.\r\n\r\nFormats are used only while the 'Enable field "
                 "formats' preference is on and the 'Use advanced contact records' preference is chosen (both on the "
                 "Preferences window of the Configure menu). Click Address Formats... to ~customise~ the list of "
                 "formats."}, // 371
                {"c_str_phonemask",
                 "This is the format of the contact's telephone numbers, which the phone numbers are checked against "
                 "when the record is saved.\r\n\r\nFormats are used only while the 'Enable field formats' preference "
                 "is on and the 'Use advanced contact records' preference is chosen (both on the Preferences window "
                 "of the Configure menu). Click Phone Formats... to ~customise~ the list of formats."}, // 372
                {"c_str_faxmask",
                 "This is the format of the contact's fax number, which the number is checked against when the "
                 "record is saved.\r\n\r\nFormats are used only while the 'Enable field formats' preference is on "
                 "and the 'Use advanced contact records' preference is chosen (both on the Preferences window of the "
                 "Configure menu). Click Phone Formats... to ~customise~ the list of formats."}, // 373
                {"c_str_mobilemask",
                 "This is the format of the contact's mobile number, which the number is checked against when the "
                 "record is saved.\r\n\r\nFormats are used only while the 'Enable field formats' preference is on "
                 "and the 'Use advanced contact records' preference is chosen (both on the Preferences window of the "
                 "Configure menu). Click Phone Formats... to ~customise~ the list of formats."}, // 374
                {"__c_unused_8", nullptr},                                                            // 375
                {"g_str_u4",
                 "The use of this field is not predefined - it is for your use if you wish to define an additional "
                 "field.\r\n\r\nTo give the field a name other than User Field 4, select Configure|Advanced|Field "
                 "Names."}, // 376
                {"g_str_u5",
                 "The use of this field is not predefined - it is for your use if you wish to define an additional "
                 "field.\r\n\r\nTo give the field a name other than User Field 5, select Configure|Advanced|Field "
                 "Names."}, // 377
                {"g_date_u1",
                 "The use of this date field is not predefined - it is for your use if you wish to record an "
                 "additional date.\r\n\r\nTo give the field a name other than User Date 1, select "
                 "Configure|Advanced|Field Names."}, // 378
                {"g_date_u2",
                 "The use of this date field is not predefined - it is for your use if you wish to record an "
                 "additional date.\r\n\r\nTo give the field a name other than User Date 2, select "
                 "Configure|Advanced|Field Names."}, // 379
                {"g_date_u3",
                 "The use of this date field is not predefined - it is for your use if you wish to record an "
                 "additional date.\r\n\r\nTo give the field a name other than User Date 3, select "
                 "Configure|Advanced|Field Names."}, // 380
                {"g_date_u4",
                 "The use of this date field is not predefined - it is for your use if you wish to record an "
                 "additional date.\r\n\r\nTo give the field a name other than User Date 4, select "
                 "Configure|Advanced|Field Names."}, // 381
                {"g_date_u5",
                 "The use of this date field is not predefined - it is for your use if you wish to record an "
                 "additional date.\r\n\r\nTo give the field a name other than User Date 5, select "
                 "Configure|Advanced|Field Names."}, // 382
                {"g_flag_u1",
                 "The use of this flag is not predefined - it is for your use if you wish to record an additional yes "
                 "or no.\r\n\r\nTo give the field a name other than User Flag 1, select Configure|Advanced|Field "
                 "Names."}, // 383
                {"g_flag_u2",
                 "The use of this flag is not predefined - it is for your use if you wish to record an additional yes "
                 "or no.\r\n\r\nTo give the field a name other than User Flag 2, select Configure|Advanced|Field "
                 "Names."}, // 384
                {"g_flag_u3",
                 "The use of this flag is not predefined - it is for your use if you wish to record an additional yes "
                 "or no.\r\n\r\nTo give the field a name other than User Flag 3, select Configure|Advanced|Field "
                 "Names."}, // 385
                {"g_flag_u4",
                 "The use of this flag is not predefined - it is for your use if you wish to record an additional yes "
                 "or no.\r\n\r\nTo give the field a name other than User Flag 4, select Configure|Advanced|Field "
                 "Names."}, // 386
                {"g_flag_u5",
                 "The use of this flag is not predefined - it is for your use if you wish to record an additional yes "
                 "or no.\r\n\r\nTo give the field a name other than User Flag 5, select Configure|Advanced|Field "
                 "Names."}, // 387
                {"g_currency_u1",
                 "The use of this amount field is not predefined - it is for your use if you wish to record an "
                 "additional amount.\r\n\r\nTo give the field a name other than User Currency 1, select "
                 "Configure|Advanced|Field Names."}, // 388
                {"g_currency_u2",
                 "The use of this amount field is not predefined - it is for your use if you wish to record an "
                 "additional amount.\r\n\r\nTo give the field a name other than User Currency 2, select "
                 "Configure|Advanced|Field Names."}, // 389
                {"g_currency_u3",
                 "The use of this amount field is not predefined - it is for your use if you wish to record an "
                 "additional amount.\r\n\r\nTo give the field a name other than User Currency 3, select "
                 "Configure|Advanced|Field Names."}, // 390
                {"g_currency_u4",
                 "The use of this amount field is not predefined - it is for your use if you wish to record an "
                 "additional amount.\r\n\r\nTo give the field a name other than User Currency 4, select "
                 "Configure|Advanced|Field Names."}, // 391
                {"g_currency_u5",
                 "The use of this amount field is not predefined - it is for your use if you wish to record an "
                 "additional amount.\r\n\r\nTo give the field a name other than User Currency 5, select "
                 "Configure|Advanced|Field Names."}, // 392
                {"g_int_u1",
                 "The use of this number field is not predefined - it is for your use if you wish to record an "
                 "additional number.\r\n\r\nTo give the field a name other than User Count 1, select "
                 "Configure|Advanced|Field Names."}, // 393
                {"g_int_u2",
                 "The use of this number field is not predefined - it is for your use if you wish to record an "
                 "additional number.\r\n\r\nTo give the field a name other than User Count 2, select "
                 "Configure|Advanced|Field Names."}, // 394
                {"g_int_u3",
                 "The use of this number field is not predefined - it is for your use if you wish to record an "
                 "additional number.\r\n\r\nTo give the field a name other than User Count 3, select "
                 "Configure|Advanced|Field Names."}, // 395
                {"g_int_u4",
                 "The use of this number field is not predefined - it is for your use if you wish to record an "
                 "additional number.\r\n\r\nTo give the field a name other than User Count 4, select "
                 "Configure|Advanced|Field Names."}, // 396
                {"g_int_u5",
                 "The use of this number field is not predefined - it is for your use if you wish to record an "
                 "additional number.\r\n\r\nTo give the field a name other than User Count 5, select "
                 "Configure|Advanced|Field Names."},                                                      // 397
                {"a_brc_offspring", nullptr},                                                             // 398
                {"a_brc_matings", nullptr},                                                               // 399
                {"a_brc_showings", nullptr},                                                              // 400
                {"a_brc_vetrecs", nullptr},                                                               // 401
                {"a_brc_jabrecs", nullptr},                                                               // 402
                {"a_brc_trialmatings", nullptr},                                                          // 403
                {"a_brc_accts", nullptr},                                                                 // 404
                {"a_brc_appts", nullptr},                                                                 // 405
                {"c_brc_owned", nullptr},                                                                 // 406
                {"c_brc_bred", nullptr},                                                                  // 407
                {"c_brc_purchasedfrom", nullptr},                                                         // 408
                {"c_brc_soldto", nullptr},                                                                // 409
                {"c_brc_vetrecs", nullptr},                                                               // 410
                {"c_brc_jabrecs", nullptr},                                                               // 411
                {"c_brc_accts", nullptr},                                                                 // 412
                {"c_brc_appts", nullptr},                                                                 // 413
                {"__a_str_breeddb_ticacategory", nullptr},                                                // 414
                {"__a_str_breeddb_ticadivision", nullptr},                                                // 415
                {"a_str_legs", "This is the number of legs the ~animal~ has completed towards a title."}, // 416
                {"a_str_gcnumber", "This is the ~animal~'s grand champion number."},                      // 417
                {"a_strmulti_wins", "These are the ~animal~'s wins."},                                    // 418
                {"a_str_points", "These are the points the ~animal~ has gained towards titles."},         // 419
                {"a_flag_isactive",
                 "This says whether the ~animal~ is still active in your breeding programme."},                   // 420
                {"a_flag_breed_isnonstd", "This says whether the ~breed~ is not a recognised standard ~breed~."}, // 421
                {"c_strtel_phone2",
                 "Enter any 2nd or alternate telephone number of the contact.\r\n\r\nWhen the 'Enable field formats' "
                 "preference is on and the 'Use advanced contact records' preference is chosen (both on the "
                 "Preferences window of the Configure menu), this number is checked against the phone format chosen "
                 "for the main telephone number."}, // 422
                {"c_stremail_email2",
                 "This is for any 2nd or alternate email address you may have for this contact."}, // 423
                {"c_str_prefixnumber",
                 "This should be used for any number or registration code associated with the ~cattery~."}, // 424
                {"a_flag_includeinregistrationdocs",
                 "This says whether the ~animal~ is included in registration documents."},                       // 425
                {"a_flag_forbreeding", "This says whether the ~animal~ is kept for breeding."},                  // 426
                {"a_str_name2", "This is a second name of the ~animal~, such as its name in another registry."}, // 427
                {"a_str_regcountry", "This is the country in which the ~animal~ is registered."},                // 428
                {"a_str_regcountry2",
                 "This is the country in which the ~animal~ is registered with the second registering body."}, // 429
                {"a_str_litterreg",
                 "This is the registration number of the ~litter~ in which the ~animal~ was born."}, // 430
                {"__a_flag_taildocked", nullptr},                                                    // 431
                {"__a_date_taildocked", nullptr},                                                    // 432
                {"__a_flag_earscropped", nullptr},                                                   // 433
                {"__a_date_earscropped", nullptr},                                                   // 434
                {"a_str_breeddb_diseasegenotype",
                 "This is the genotype of the ~breed~ for hereditary diseases."},                               // 435
                {"g_date_created", "This is the date when the record was first created."},                      // 436
                {"g_tod_created", "This is the time when the record was first created."},                       // 437
                {"g_date_updated", "This is the date when the record was last changed."},                       // 438
                {"g_tod_updated", "This is the time when the record was last changed."},                        // 439
                {"g_str_source", "This is where the record came from, such as the file it was imported from."}, // 440
                {"ap_int_repeatcount",
                 "The number of times this appointment/task is to be repeated. Use 999 for infinite repeat."}, // 441
                {"ap_int_repeatperiod", "The period between repeats of this appointment/task."},     // 442
                {"ap_flag_done",
                 "This is a checkbox you can tick to indicate whether you have completed the appointment/task."}, // 443
                {"ap_flag_onlyautodeletewhendone",
                 "Tick this box if the appointment/task may only be auto-deleted once it has been ticked."}, // 444
                {"ap_flag_onlyremindwhennotdone",
                 "Tick this box if you only want any reminder for this appointment/task to appear when the 'done' "
                 "flag has not been ticked."}, // 445
                {"j_str_type5", "This is the type of the fifth vaccine given."},                     // 446
                {"j_str_vaccinebrand5", "This is the brand of the fifth vaccine given."},            // 447
                {"j_str_batchnos5", "These are the batch numbers of the fifth vaccine given."},      // 448
                {"j_str_type6", "This is the type of the sixth vaccine given."},                     // 449
                {"j_str_vaccinebrand6", "This is the brand of the sixth vaccine given."},            // 450
                {"j_str_batchnos6", "These are the batch numbers of the sixth vaccine given."},      // 451
                {"j_str_type7", "This is the type of the seventh vaccine given."},                   // 452
                {"j_str_vaccinebrand7", "This is the brand of the seventh vaccine given."},          // 453
                {"j_str_batchnos7", "These are the batch numbers of the seventh vaccine given."},    // 454
                {"j_str_type8", "This is the type of the eighth vaccine given."},                    // 455
                {"j_str_vaccinebrand8", "This is the brand of the eighth vaccine given."},           // 456
                {"j_str_batchnos8", "These are the batch numbers of the eighth vaccine given."},     // 457
                {"a_refcontact_breeder2", "This is the second contact who bred the ~animal~."},      // 458
                {"a_refcontact_breeder3", "This is the third contact who bred the ~animal~."},       // 459
                {"a_refcontact_owner2", "This is the second contact who owns the ~animal~."},        // 460
                {"a_refcontact_owner3", "This is the third contact who owns the ~animal~."},         // 461
                {"a_str_additionaltitles_highlightstyle", nullptr},                                  // 462
                {"g_strmulti_history",
                 "This read-only field is a history of changes to the record. It is automatically maintained by "
                 "~AppName~, though you can disable this by turning off the 'Maintain history field' option in the "
                 "Misc tab of the Preferences window (select Preferences from the Configure menu)."}, // 463
                {"a_str_breeddb_breedgenotype",
                 "This is the genotype of the ~breed~ for the genes that define it."}, // 464
                {"breeddb_flag_hassexspecificgenotypes", nullptr},                     // 465
                {"a_str_breeddb_breedgenotype_male",
                 "This is the genotype of males for the genes that define the ~breed~."}, // 466
                {"a_str_breeddb_breedgenotype_female",
                 "This is the genotype of females for the genes that define the ~breed~."}, // 467
                {"a_str_breeddb_othergenotype_male",
                 "This is the genotype of males for the other genes of the ~breed~."}, // 468
                {"a_str_breeddb_othergenotype_female",
                 "This is the genotype of females for the other genes of the ~breed~."}, // 469
                {"a_str_breeddb_diseasegenotype_male",
                 "This is the genotype of males for the hereditary diseases of the ~breed~."}, // 470
                {"a_str_breeddb_diseasegenotype_female",
                 "This is the genotype of females for the hereditary diseases of the ~breed~."}, // 471
                {"a_str_breeddb_coatpatterngenotype_male",
                 "This is the genotype of males for the coat pattern of the ~breed~."}, // 472
                {"a_str_breeddb_coatpatterngenotype_female",
                 "This is the genotype of females for the coat pattern of the ~breed~."}, // 473
                {"a_str_breeddb_coatcolourgenotype_male",
                 "This is the genotype of males for the coat colour of the ~breed~."}, // 474
                {"a_str_breeddb_coatcolourgenotype_female",
                 "This is the genotype of females for the coat colour of the ~breed~."}, // 475
                {"a_str_breeddb_eyecolourgenotype_male",
                 "This is the genotype of males for the eye colour of the ~breed~."}, // 476
                {"a_str_breeddb_eyecolourgenotype_female",
                 "This is the genotype of females for the eye colour of the ~breed~."}, // 477
                {"__a_str_elbowscore", nullptr},                                        // 478
                {"__a_str_dnaprofile", nullptr},                                        // 479
                {"dummy_end_marker", nullptr},                                          // 480
};

} // namespace

// The name of a field id, by direct access to its row: 15 gives "a_str_name" and 480 gives
// "dummy_end_marker". The result points to a literal that stays valid for the whole run, so the
// caller may keep it but must not free or change it. It is the internal name for data, not a
// heading for display, and for ids with a row it says nothing about whether the field is in use.
const char* GetFieldIdentifier(int id)
{
    // Both ends are tested because id is signed: -1 and 481 would read outside the table. They get
    // the same "invalid" as id 0, so a caller that has to tell a bad id from 0 must test the range
    // itself. Passing that name to FindFieldIdByIdentifier gives 0, so a bad id comes back from
    // the round trip as 0 and not as some real field.
    if (id < 0 || id > kMaxFieldId)
        return kFieldIdentifierTable[0].identifier;
    // id is now between 0 and kMaxFieldId and can be used as the row number without an offset.
    return kFieldIdentifierTable[id].identifier;
}

// The reverse of GetFieldIdentifier: the id whose name matches, with upper and lower case treated
// alike, or 0 for no match. "A_STR_NAME" and "a_str_name" both give 15. Nothing is trimmed or
// completed, so a name with a trailing blank or without its leading underscores gives 0. The
// search walks the rows one after another and makes a temporary string for each, up to 480 for an
// unknown name; code that translates the same names many times does better to keep the ids.
int FindFieldIdByIdentifier(const char* identifier)
{
    // A null pointer and an empty text return at once with the answer for an unknown name. The
    // null test has to come first, as the second test reads the first character.
    if (!identifier || !*identifier)
        return 0;
    // The search begins at 1 because 0 already means not found; the name "invalid" therefore gives
    // 0 without row 0 being compared. The upper bound is inclusive, so the last row, 480, can be
    // found too. Rows for ignored and unused fields take part like the others: "ignore" gives 1
    // and "g_unused_1" gives 6. The caller decides whether such an id is of any use to it.
    for (int id = 1; id <= kMaxFieldId; ++id)
        if (CString(kFieldIdentifierTable[id].identifier).CompareNoCase(identifier) == 0)
            return id;
    // No row matched. 0 is not an id that CFieldIdSet accepts, and it ends the id lists of the Add
    // and Append functions, so the caller should test for it before passing the result on.
    return 0;
}

// The help text of a field with its marked terms replaced, built anew at each call and returned as
// a string of the caller's own. For id 17, the raw text "This says whether the ~animal~ is male or
// female." goes through ExpandTerms, which deals with the part between the tildes. An empty result
// means that there is nothing to show, either because the id is outside the table or because its
// row has no help; the two cases are not told apart.
CString GetFieldHelpText(int id)
{
    // The order of the tests matters: both range tests must fail before the row is read, so that
    // an id such as -1 or 481 never reaches the table. The last test keeps a null help pointer
    // away from ExpandTerms. Unlike GetFieldIdentifier, a bad id does not fall back to row 0 here,
    // although the result would be the same, as that row has no help.
    if (id < 0 || id > kMaxFieldId || !kFieldIdentifierTable[id].help)
        return CString();
    // Receives the expanded text; the table's own literal is only read, so the next call starts
    // from the markers again.
    CString text;
    // The two tildes are the opening and closing marks of a term and have to agree with the way
    // the table is written; changing the mark means changing it in every help text as well. The
    // cast gives the last argument the type const char*, which a bare nullptr does not have, so
    // the call does not depend on how nullptr itself would be passed or matched.
    ExpandTerms(kFieldIdentifierTable[id].help, text, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return text;
}
