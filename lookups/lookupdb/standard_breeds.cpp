/*
 * Holds the built-in table of standard breeds and hands it out as a pointer and a row count. The
 * rows are written through one macro per kind of animal, which fills in the fields its rows share;
 * the macros are undefined again after the table. Three compile-time checks then walk the table:
 * its size must lie within bounds, each row must carry the required texts, and no two rows may
 * share both names. A row that breaks a rule therefore stops the build. The two accessors read the
 * same constant array, so callers need no set-up call.
 */
#include "lookups/lookupdb/standard_breeds.h"

#include <string_view>
#include <utility>
#include <cstdint>
#include <array>
#include <algorithm>

namespace {

// Rows of one species share the option, gestation and species; the macros keep each row to
// what differs.
#define DOG(full, shortName, group, fur) {"Dogs", full, shortName, group, "", "", "", fur, "63", "Dog", ""}
// The expansion is positional, so the order of the texts inside the braces must follow the order
// of the row's fields. CAT("Manx", "Manx", "British", "Short") becomes {"Cats", "Manx", "Manx",
// "British", "", "", "", "Short", "65", "Cat", ""}: the three empty texts after the group are coat
// colour, coat pattern and eye colour, and the last one is the variety.
#define CAT(full, shortName, group, fur) {"Cats", full, shortName, group, "", "", "", fur, "65", "Cat", ""}
// Takes no fur argument and leaves the fur type as an empty text as well. That passes the table
// checks, which ask for a filled option, both names, species and gestation but accept ""
// elsewhere. The entry still has to be written, because leaving it out would move "340" into the
// fur field.
#define HORSE(full, shortName, group) {"Horses and Ponies", full, shortName, group, "", "", "", "", "340", "Horse", ""}
// The option is the plural and the species the singular, two separate texts that are not derived
// from each other. A change of wording has to be made in both places. RABBIT("Rex", "Rex",
// "Commercial", "Rex") shows that full name, short name and fur may hold the same text, since
// uniqueness is only asked between rows.
#define RABBIT(full, shortName, group, fur) {"Rabbits", full, shortName, group, "", "", "", fur, "31", "Rabbit", ""}
// Some breeds share their full name with another species, and the short name then tells them
// apart. "Abyssinian" is also a cat, "American" a rabbit and "Texel" a sheep, so the cavy rows use
// "Abyssinian Cavy", "American Cavy" and "Texel Cavy". Without the suffix these pairs would be
// equal in both names and the build would stop.
#define CAVY(full, shortName, group, fur) {"Cavies", full, shortName, group, "", "", "", fur, "68", "Cavy", ""}
// The short names given to this macro all end in "Rat", because the full names are plain coat or
// body words that other species use too. "Rex" is a rabbit, a rat and a mouse, kept apart as
// "Rex", "Rex Rat" and "Rex Mouse". A new row should keep the suffix for the same reason.
#define RAT(full, shortName, group, fur) {"Rats", full, shortName, group, "", "", "", fur, "22", "Rat", ""}
// Differs from the rat macro only in the option, gestation and species texts. "Standard", "Satin",
// "Rex" and "Hairless" are full names in both lists, so the short names end in "Mouse" to keep
// each pair of names unique.
#define MOUSE(full, shortName, group, fur) {"Mice", full, shortName, group, "", "", "", fur, "20", "Mouse", ""}
// The only macro here that takes the option, gestation and species as arguments, since these
// differ between hamster rows: the Syrian rows pass "16" and the Roborovski rows "21". The
// arguments are not in field order. Fur comes before colour, pattern and eye in the call but after
// them in the row, and gestation and species move to the end. As all of them are texts, two
// swapped arguments would still compile and pass the checks unless one of the required fields
// became empty.
#define HAMSTER(option, full, shortName, group, gestation, species, fur, colour, pattern, eye) \
    {option, full, shortName, group, colour, pattern, eye, fur, gestation, species, ""}
// Fixes the group and the fur type too, so a row gives only its names, coat colour and eye colour.
// The colour need not repeat the short name: GERBIL("Pink Eyed White Gerbil", "Pink Eyed White",
// "White", "Pink") stores "White" as the coat and "Pink" as the eyes. The pattern stays empty.
#define GERBIL(full, shortName, colour, eye) {"Gerbils", full, shortName, "Mongolian Gerbil", colour, "", eye, "Standard", "25", "Gerbil", ""}
// The group holds the use of the breed and the fur its coat, and the two may be related without
// being equal: "Angora" has group "Fibre" and fur "Mohair". "Sable" is also the short name of a
// hamster, which is allowed because that row's full name is "Sable Syrian".
#define GOAT(full, shortName, group, fur) {"Goats", full, shortName, group, "", "", "", fur, "150", "Goat", ""}
// Sheep rows carry a wool or hair type in the fur field. The short name "Suffolk" is shared with
// the horse "Suffolk Punch" and "Shetland" with the "Shetland Pony"; those rows pass the
// uniqueness check because only equality of both names counts as a clash.
#define SHEEP(full, shortName, group, fur) {"Sheep", full, shortName, group, "", "", "", fur, "147", "Sheep", ""}
// Option and species are the same text here, unlike in the other macros. They are still two
// fields, and both are needed: the row check refuses a row in which either is empty. The fur type
// is left empty, as for horses.
#define COW(full, shortName, group) {"Cattle", full, shortName, group, "", "", "", "", "283", "Cattle", ""}
// The third argument is the group, which for pigs names the use, such as "Bacon" or "Pork".
// "Hampshire" is the short name of a pig and of the sheep "Hampshire Down"; the differing full
// names keep the two rows apart.
#define PIG(full, shortName, group) {"Pigs", full, shortName, group, "", "", "", "", "114", "Pig", ""}
// The gestation field must be filled for birds as well, since the row check makes no exception by
// species. Four chickens share a full name with another animal and take a longer short name for
// it: "Sussex Chicken", "Andalusian Chicken", "Polish Chicken" and "Silkie Chicken".
#define HEN(full, shortName, group) {"Chickens", full, shortName, group, "", "", "", "", "21", "Chicken", ""}
// The colour varieties stand as full and short names, not in the coat colour field, which stays
// empty. "Cinnamon" is also a rabbit with that text in both names, so the budgerigar uses
// "Cinnamon Budgerigar" as its short name.
#define BUDGIE(full, shortName, group) {"Budgerigars", full, shortName, group, "", "", "", "", "18", "Budgerigar", ""}
// Coat colour, pattern, eye colour and fur are all left empty, so a canary is described by its
// names and group alone. "Norwich" in both names does not clash with the dog "Norwich Terrier",
// whose short name is the same but whose full name differs.
#define CANARY(full, shortName, group) {"Canaries", full, shortName, group, "", "", "", "", "14", "Canary", ""}

// The ten group texts for dogs are named once so that the rows of a group cannot drift apart in
// spelling; changing the text here changes the group of each row that passes the constant. A row's
// group is decided by the constant it passes, not by its place in the array.
constexpr const char* kF1 = "Sheepdogs and Cattledogs";
// Commas inside a string literal do not split macro arguments, and the rows pass the constant's
// name anyway, so a long group text like this one still counts as a single argument of DOG.
constexpr const char* kF2 = "Pinscher and Schnauzer, Molossoid and Swiss Mountain and Cattledogs";
constexpr const char* kF3 = "Terriers";
// The dachshund rows differ in size and coat, so each combination has its own full and short name,
// such as "Dachshund (Miniature Wire-haired)" with "Mini Dachshund Wire". The group alone would
// not tell them apart.
constexpr const char* kF4 = "Dachshunds";
constexpr const char* kF5 = "Spitz and Primitive Types";
constexpr const char* kF6 = "Scent Hounds and Related Breeds";
constexpr const char* kF7 = "Pointing Dogs";
constexpr const char* kF8 = "Retrievers, Flushing Dogs and Water Dogs";
// The three poodle sizes share this group and the fur "Curly"; only their names separate them, and
// one shared name would not be enough to stop the build.
constexpr const char* kF9 = "Companion and Toy Dogs";
constexpr const char* kF10 = "Sighthounds";

// The array is constexpr, so the checks below can read it while compiling, and it lives as long as
// the program. Rows are grouped by animal for the reader; nothing in the checks depends on their
// order, but callers receive them in exactly this order. A new row needs a filled option, full
// name, short name, species and gestation, "" instead of a null pointer for anything unknown, and
// a pair of names that no other row has. The row count follows by itself.
constexpr StandardBreedRow kRows[] = {
    // Dogs, group 1.
    DOG("Australian Cattle Dog", "Aust Cattle Dog", kF1, "Short"),
    DOG("Australian Kelpie", "Kelpie", kF1, "Short"),
    DOG("Australian Shepherd", "Aust Shepherd", kF1, "Medium"),
    DOG("Bearded Collie", "Beardie", kF1, "Long"),
    DOG("Beauceron", "Beauceron", kF1, "Short"),
    DOG("Belgian Shepherd Dog (Groenendael)", "Groenendael", kF1, "Long"),
    DOG("Belgian Shepherd Dog (Laekenois)", "Laekenois", kF1, "Wire"),
    DOG("Belgian Shepherd Dog (Malinois)", "Malinois", kF1, "Short"),
    DOG("Belgian Shepherd Dog (Tervueren)", "Tervueren", kF1, "Long"),
    DOG("Bergamasco Shepherd Dog", "Bergamasco", kF1, "Corded"),
    DOG("Border Collie", "Border Collie", kF1, "Medium"),
    DOG("Bouvier des Flandres", "Bouvier", kF1, "Rough"),
    DOG("Briard", "Briard", kF1, "Long"),
    DOG("Catalan Sheepdog", "Catalan Sheepdog", kF1, "Long"),
    DOG("Collie Rough", "Rough Collie", kF1, "Long"),
    DOG("Collie Smooth", "Smooth Collie", kF1, "Short"),
    DOG("Croatian Shepherd Dog", "Croatian Shepherd", kF1, "Medium"),
    DOG("Dutch Shepherd Dog", "Dutch Shepherd", kF1, "Short"),
    DOG("German Shepherd Dog", "GSD", kF1, "Medium"),
    DOG("Komondor", "Komondor", kF1, "Corded"),
    DOG("Kuvasz", "Kuvasz", kF1, "Medium"),
    DOG("Maremma and Abruzzes Sheepdog", "Maremma", kF1, "Long"),
    DOG("Mudi", "Mudi", kF1, "Wavy"),
    DOG("Old English Sheepdog", "OES", kF1, "Long"),
    DOG("Picardy Sheepdog", "Picardy Sheepdog", kF1, "Rough"),
    DOG("Polish Lowland Sheepdog", "PON", kF1, "Long"),
    DOG("Puli", "Puli", kF1, "Corded"),
    DOG("Pumi", "Pumi", kF1, "Curly"),
    DOG("Pyrenean Sheepdog", "Pyrenean Sheepdog", kF1, "Long"),
    DOG("Schipperke", "Schipperke", kF1, "Medium"),
    DOG("Shetland Sheepdog", "Sheltie", kF1, "Long"),
    DOG("Slovakian Chuvach", "Chuvach", kF1, "Wavy"),
    DOG("White Swiss Shepherd Dog", "White Swiss Shepherd", kF1, "Medium"),
    DOG("Cardigan Welsh Corgi", "Cardigan Corgi", kF1, "Medium"),
    DOG("Pembroke Welsh Corgi", "Pembroke Corgi", kF1, "Medium"),
    // Group 2.
    DOG("Affenpinscher", "Affenpinscher", kF2, "Rough"),
    DOG("Dobermann", "Dobermann", kF2, "Short"),
    DOG("German Pinscher", "German Pinscher", kF2, "Short"),
    DOG("Miniature Pinscher", "Min Pin", kF2, "Short"),
    DOG("Giant Schnauzer", "Giant Schnauzer", kF2, "Wire"),
    DOG("Schnauzer", "Schnauzer", kF2, "Wire"),
    DOG("Miniature Schnauzer", "Mini Schnauzer", kF2, "Wire"),
    DOG("Boxer", "Boxer", kF2, "Short"),
    DOG("Broholmer", "Broholmer", kF2, "Short"),
    DOG("Bullmastiff", "Bullmastiff", kF2, "Short"),
    DOG("Cane Corso", "Cane Corso", kF2, "Short"),
    DOG("Dogo Argentino", "Dogo Argentino", kF2, "Short"),
    DOG("Dogue de Bordeaux", "Dogue de Bordeaux", kF2, "Short"),
    DOG("Fila Brasileiro", "Fila", kF2, "Short"),
    DOG("Great Dane", "Great Dane", kF2, "Short"),
    DOG("Hovawart", "Hovawart", kF2, "Long"),
    DOG("Leonberger", "Leonberger", kF2, "Long"),
    DOG("Mastiff", "Mastiff", kF2, "Short"),
    DOG("Neapolitan Mastiff", "Neapolitan Mastiff", kF2, "Short"),
    DOG("Newfoundland", "Newfoundland", kF2, "Long"),
    DOG("Pyrenean Mountain Dog", "Pyrenean Mountain Dog", kF2, "Long"),
    DOG("Rottweiler", "Rottweiler", kF2, "Short"),
    DOG("Shar Pei", "Shar Pei", kF2, "Short"),
    DOG("Spanish Mastiff", "Spanish Mastiff", kF2, "Medium"),
    DOG("St. Bernard (Short-haired)", "St Bernard Short", kF2, "Short"),
    DOG("St. Bernard (Long-haired)", "St Bernard Long", kF2, "Long"),
    DOG("Tibetan Mastiff", "Tibetan Mastiff", kF2, "Long"),
    DOG("Tosa", "Tosa", kF2, "Short"),
    DOG("Bernese Mountain Dog", "Bernese", kF2, "Long"),
    DOG("Entlebuch Cattle Dog", "Entlebucher", kF2, "Short"),
    DOG("Great Swiss Mountain Dog", "Great Swiss", kF2, "Short"),
    DOG("Appenzell Cattle Dog", "Appenzeller", kF2, "Short"),
    DOG("Anatolian Shepherd Dog", "Anatolian", kF2, "Short"),
    DOG("Central Asia Shepherd Dog", "Central Asian", kF2, "Medium"),
    DOG("Caucasian Shepherd Dog", "Caucasian", kF2, "Long"),
    DOG("Estrela Mountain Dog", "Estrela", kF2, "Long"),
    // Group 3.
    DOG("Airedale Terrier", "Airedale", kF3, "Wire"),
    DOG("Bedlington Terrier", "Bedlington", kF3, "Linty"),
    DOG("Border Terrier", "Border Terrier", kF3, "Wire"),
    DOG("Fox Terrier (Smooth)", "Smooth Fox Terrier", kF3, "Short"),
    DOG("Fox Terrier (Wire)", "Wire Fox Terrier", kF3, "Wire"),
    DOG("Irish Soft Coated Wheaten Terrier", "Wheaten", kF3, "Silky"),
    DOG("Irish Terrier", "Irish Terrier", kF3, "Wire"),
    DOG("Kerry Blue Terrier", "Kerry Blue", kF3, "Curly"),
    DOG("Lakeland Terrier", "Lakeland", kF3, "Wire"),
    DOG("Manchester Terrier", "Manchester", kF3, "Short"),
    DOG("Parson Russell Terrier", "Parson Russell", kF3, "Wire"),
    DOG("Welsh Terrier", "Welsh Terrier", kF3, "Wire"),
    DOG("German Hunting Terrier", "Jagdterrier", kF3, "Wire"),
    DOG("Australian Terrier", "Aust Terrier", kF3, "Wire"),
    DOG("Cairn Terrier", "Cairn", kF3, "Wire"),
    DOG("Dandie Dinmont Terrier", "Dandie Dinmont", kF3, "Mixed"),
    DOG("Jack Russell Terrier", "Jack Russell", kF3, "Short"),
    DOG("Norfolk Terrier", "Norfolk", kF3, "Wire"),
    DOG("Norwich Terrier", "Norwich", kF3, "Wire"),
    DOG("Scottish Terrier", "Scottie", kF3, "Wire"),
    DOG("Sealyham Terrier", "Sealyham", kF3, "Wire"),
    DOG("Skye Terrier", "Skye", kF3, "Long"),
    DOG("West Highland White Terrier", "Westie", kF3, "Wire"),
    DOG("American Staffordshire Terrier", "AmStaff", kF3, "Short"),
    DOG("Bull Terrier", "Bull Terrier", kF3, "Short"),
    DOG("Miniature Bull Terrier", "Mini Bull Terrier", kF3, "Short"),
    DOG("Staffordshire Bull Terrier", "Staffie", kF3, "Short"),
    DOG("Australian Silky Terrier", "Silky Terrier", kF3, "Silky"),
    DOG("English Toy Terrier (Black and Tan)", "English Toy Terrier", kF3, "Short"),
    DOG("Yorkshire Terrier", "Yorkie", kF3, "Silky"),
    // Group 4.
    DOG("Dachshund (Standard Smooth-haired)", "Dachshund Smooth", kF4, "Short"),
    DOG("Dachshund (Standard Long-haired)", "Dachshund Long", kF4, "Long"),
    DOG("Dachshund (Standard Wire-haired)", "Dachshund Wire", kF4, "Wire"),
    DOG("Dachshund (Miniature Smooth-haired)", "Mini Dachshund Smooth", kF4, "Short"),
    DOG("Dachshund (Miniature Long-haired)", "Mini Dachshund Long", kF4, "Long"),
    DOG("Dachshund (Miniature Wire-haired)", "Mini Dachshund Wire", kF4, "Wire"),
    DOG("Dachshund (Rabbit)", "Rabbit Dachshund", kF4, "Short"),
    // Group 5.
    DOG("Alaskan Malamute", "Malamute", kF5, "Medium"),
    DOG("Greenland Dog", "Greenland Dog", kF5, "Medium"),
    DOG("Samoyed", "Samoyed", kF5, "Long"),
    DOG("Siberian Husky", "Husky", kF5, "Medium"),
    DOG("Finnish Lapphund", "Lapphund", kF5, "Long"),
    DOG("Norwegian Elkhound (Grey)", "Elkhound", kF5, "Medium"),
    DOG("Swedish Vallhund", "Vallhund", kF5, "Medium"),
    DOG("Finnish Spitz", "Finnish Spitz", kF5, "Medium"),
    DOG("Norwegian Lundehund", "Lundehund", kF5, "Short"),
    DOG("German Spitz (Keeshond)", "Keeshond", kF5, "Long"),
    DOG("German Spitz (Pomeranian)", "Pomeranian", kF5, "Long"),
    DOG("German Spitz (Giant)", "Giant Spitz", kF5, "Long"),
    DOG("Japanese Spitz", "Japanese Spitz", kF5, "Long"),
    DOG("Akita", "Akita", kF5, "Medium"),
    DOG("American Akita", "American Akita", kF5, "Medium"),
    DOG("Shiba", "Shiba", kF5, "Medium"),
    DOG("Chow Chow", "Chow", kF5, "Long"),
    DOG("Eurasier", "Eurasier", kF5, "Medium"),
    DOG("Basenji", "Basenji", kF5, "Short"),
    DOG("Pharaoh Hound", "Pharaoh Hound", kF5, "Short"),
    DOG("Cirneco dell'Etna", "Cirneco", kF5, "Short"),
    DOG("Ibizan Podenco", "Ibizan Hound", kF5, "Short"),
    DOG("Mexican Hairless Dog", "Xoloitzcuintle", kF5, "Hairless"),
    DOG("Peruvian Hairless Dog", "Peruvian Hairless", kF5, "Hairless"),
    DOG("Thai Ridgeback Dog", "Thai Ridgeback", kF5, "Short"),
    // Group 6.
    DOG("Basset Hound", "Basset", kF6, "Short"),
    DOG("Beagle", "Beagle", kF6, "Short"),
    DOG("Bloodhound", "Bloodhound", kF6, "Short"),
    DOG("Otterhound", "Otterhound", kF6, "Rough"),
    DOG("Foxhound", "Foxhound", kF6, "Short"),
    DOG("Harrier", "Harrier", kF6, "Short"),
    DOG("Basset Fauve de Bretagne", "Basset Fauve", kF6, "Wire"),
    DOG("Grand Basset Griffon Vendeen", "GBGV", kF6, "Rough"),
    DOG("Petit Basset Griffon Vendeen", "PBGV", kF6, "Rough"),
    DOG("Hamiltonstovare", "Hamiltonstovare", kF6, "Short"),
    DOG("Bavarian Mountain Scent Hound", "Bavarian Mountain Hound", kF6, "Short"),
    DOG("Hanoverian Scent Hound", "Hanoverian Hound", kF6, "Short"),
    DOG("Dalmatian", "Dalmatian", kF6, "Short"),
    DOG("Rhodesian Ridgeback", "Ridgeback", kF6, "Short"),
    // Group 7.
    DOG("German Short-haired Pointing Dog", "GSP", kF7, "Short"),
    DOG("German Wire-haired Pointing Dog", "GWP", kF7, "Wire"),
    DOG("German Long-haired Pointing Dog", "German Longhaired Pointer", kF7, "Long"),
    DOG("Large Munsterlander", "Large Munsterlander", kF7, "Long"),
    DOG("Small Munsterlander", "Small Munsterlander", kF7, "Long"),
    DOG("Weimaraner (Short-haired)", "Weimaraner", kF7, "Short"),
    DOG("Weimaraner (Long-haired)", "Long-haired Weimaraner", kF7, "Long"),
    DOG("Hungarian Short-haired Pointer (Vizsla)", "Vizsla", kF7, "Short"),
    DOG("Hungarian Wire-haired Pointer", "Wirehaired Vizsla", kF7, "Wire"),
    DOG("Italian Pointing Dog", "Bracco Italiano", kF7, "Short"),
    DOG("Italian Wire-haired Pointing Dog", "Spinone", kF7, "Wire"),
    DOG("Brittany", "Brittany", kF7, "Medium"),
    DOG("Korthals Griffon", "Korthals Griffon", kF7, "Wire"),
    DOG("English Pointer", "Pointer", kF7, "Short"),
    DOG("English Setter", "English Setter", kF7, "Long"),
    DOG("Gordon Setter", "Gordon Setter", kF7, "Long"),
    DOG("Irish Red Setter", "Irish Setter", kF7, "Long"),
    DOG("Irish Red and White Setter", "Red and White Setter", kF7, "Long"),
    // Group 8.
    DOG("Chesapeake Bay Retriever", "Chesapeake", kF8, "Wavy"),
    DOG("Curly Coated Retriever", "Curly Coat", kF8, "Curly"),
    DOG("Flat Coated Retriever", "Flat Coat", kF8, "Medium"),
    DOG("Golden Retriever", "Golden", kF8, "Medium"),
    DOG("Labrador Retriever", "Labrador", kF8, "Short"),
    DOG("Nova Scotia Duck Tolling Retriever", "Toller", kF8, "Medium"),
    DOG("German Spaniel", "Wachtelhund", kF8, "Long"),
    DOG("Kooikerhondje", "Kooikerhondje", kF8, "Medium"),
    DOG("American Cocker Spaniel", "American Cocker", kF8, "Long"),
    DOG("Clumber Spaniel", "Clumber", kF8, "Long"),
    DOG("English Cocker Spaniel", "Cocker Spaniel", kF8, "Long"),
    DOG("English Springer Spaniel", "Springer", kF8, "Long"),
    DOG("Field Spaniel", "Field Spaniel", kF8, "Long"),
    DOG("Sussex Spaniel", "Sussex Spaniel", kF8, "Long"),
    DOG("Welsh Springer Spaniel", "Welsh Springer", kF8, "Long"),
    DOG("Irish Water Spaniel", "Irish Water Spaniel", kF8, "Curly"),
    DOG("Lagotto Romagnolo", "Lagotto", kF8, "Curly"),
    DOG("Portuguese Water Dog", "PWD", kF8, "Curly"),
    DOG("Spanish Water Dog", "Spanish Water Dog", kF8, "Curly"),
    DOG("Barbet", "Barbet", kF8, "Curly"),
    // Group 9.
    DOG("Bichon Frise", "Bichon", kF9, "Curly"),
    DOG("Bolognese", "Bolognese", kF9, "Long"),
    DOG("Havanese", "Havanese", kF9, "Long"),
    DOG("Coton de Tulear", "Coton", kF9, "Long"),
    DOG("Maltese", "Maltese", kF9, "Long"),
    DOG("Lowchen", "Lowchen", kF9, "Long"),
    DOG("Poodle (Standard)", "Standard Poodle", kF9, "Curly"),
    DOG("Poodle (Miniature)", "Miniature Poodle", kF9, "Curly"),
    DOG("Poodle (Toy)", "Toy Poodle", kF9, "Curly"),
    DOG("Griffon Bruxellois", "Griffon", kF9, "Rough"),
    DOG("Chinese Crested Dog", "Chinese Crested", kF9, "Hairless"),
    DOG("Lhasa Apso", "Lhasa", kF9, "Long"),
    DOG("Shih Tzu", "Shih Tzu", kF9, "Long"),
    DOG("Tibetan Spaniel", "Tibetan Spaniel", kF9, "Medium"),
    DOG("Tibetan Terrier", "Tibetan Terrier", kF9, "Long"),
    DOG("Chihuahua (Smooth-haired)", "Chihuahua Smooth", kF9, "Short"),
    DOG("Chihuahua (Long-haired)", "Chihuahua Long", kF9, "Long"),
    DOG("Cavalier King Charles Spaniel", "Cavalier", kF9, "Long"),
    DOG("King Charles Spaniel", "King Charles", kF9, "Long"),
    DOG("Japanese Chin", "Japanese Chin", kF9, "Long"),
    DOG("Pekingese", "Pekingese", kF9, "Long"),
    DOG("Continental Toy Spaniel (Papillon)", "Papillon", kF9, "Long"),
    DOG("Continental Toy Spaniel (Phalene)", "Phalene", kF9, "Long"),
    DOG("Kromfohrlander", "Kromfohrlander", kF9, "Wire"),
    DOG("Boston Terrier", "Boston", kF9, "Short"),
    DOG("French Bulldog", "Frenchie", kF9, "Short"),
    DOG("Pug", "Pug", kF9, "Short"),
    DOG("Bulldog", "Bulldog", kF2, "Short"),
    // Group 10.
    DOG("Afghan Hound", "Afghan", kF10, "Long"),
    DOG("Saluki", "Saluki", kF10, "Feathered"),
    DOG("Borzoi", "Borzoi", kF10, "Long"),
    DOG("Irish Wolfhound", "Wolfhound", kF10, "Wire"),
    DOG("Deerhound", "Deerhound", kF10, "Wire"),
    DOG("Greyhound", "Greyhound", kF10, "Short"),
    DOG("Whippet", "Whippet", kF10, "Short"),
    DOG("Italian Sighthound", "Italian Greyhound", kF10, "Short"),
    DOG("Spanish Greyhound", "Galgo", kF10, "Short"),
    DOG("Hungarian Greyhound", "Magyar Agar", kF10, "Short"),
    DOG("Sloughi", "Sloughi", kF10, "Short"),
    DOG("Azawakh", "Azawakh", kF10, "Short"),
    DOG("Polish Greyhound", "Chart Polski", kF10, "Short"),

    // Cats.
    CAT("Persian", "Persian", "Persian", "Long"),
    CAT("Exotic Shorthair", "Exotic", "Persian", "Short"),
    CAT("Birman", "Birman", "Semi-longhair", "Semi-long"),
    CAT("Maine Coon", "Maine Coon", "Semi-longhair", "Semi-long"),
    CAT("Norwegian Forest Cat", "Norwegian Forest", "Semi-longhair", "Semi-long"),
    CAT("Ragdoll", "Ragdoll", "Semi-longhair", "Semi-long"),
    CAT("Siberian", "Siberian", "Semi-longhair", "Semi-long"),
    CAT("Turkish Van", "Turkish Van", "Semi-longhair", "Semi-long"),
    CAT("Turkish Vankedisi", "Vankedisi", "Semi-longhair", "Semi-long"),
    CAT("Somali", "Somali", "Semi-longhair", "Semi-long"),
    CAT("Nebelung", "Nebelung", "Semi-longhair", "Semi-long"),
    CAT("British Shorthair", "British SH", "British", "Short"),
    CAT("British Longhair", "British LH", "British", "Semi-long"),
    CAT("Manx", "Manx", "British", "Short"),
    CAT("Selkirk Rex (Longhair)", "Selkirk Rex LH", "British", "Rex"),
    CAT("Selkirk Rex (Shorthair)", "Selkirk Rex SH", "British", "Rex"),
    CAT("Scottish Fold", "Scottish Fold", "British", "Short"),
    CAT("Abyssinian", "Abyssinian", "Foreign", "Short"),
    CAT("Russian Blue", "Russian Blue", "Foreign", "Short"),
    CAT("Cornish Rex", "Cornish Rex", "Foreign", "Rex"),
    CAT("Devon Rex", "Devon Rex", "Foreign", "Rex"),
    CAT("Korat", "Korat", "Foreign", "Short"),
    CAT("Bengal", "Bengal", "Foreign", "Short"),
    CAT("Egyptian Mau", "Egyptian Mau", "Foreign", "Short"),
    CAT("Ocicat", "Ocicat", "Foreign", "Short"),
    CAT("Singapura", "Singapura", "Foreign", "Short"),
    CAT("Sphynx", "Sphynx", "Foreign", "Hairless"),
    CAT("LaPerm", "LaPerm", "Foreign", "Rex"),
    CAT("Japanese Bobtail", "Japanese Bobtail", "Foreign", "Short"),
    CAT("Burmese", "Burmese", "Burmese", "Short"),
    CAT("Burmilla", "Burmilla", "Burmese", "Short"),
    CAT("Asian Smoke", "Asian Smoke", "Burmese", "Short"),
    CAT("Bombay", "Bombay", "Burmese", "Short"),
    CAT("Tiffanie", "Tiffanie", "Burmese", "Semi-long"),
    CAT("Tonkinese", "Tonkinese", "Burmese", "Short"),
    CAT("Oriental Shorthair", "Oriental SH", "Oriental", "Short"),
    CAT("Oriental Longhair", "Oriental LH", "Oriental", "Semi-long"),
    CAT("Siamese", "Siamese", "Siamese", "Short"),
    CAT("Balinese", "Balinese", "Siamese", "Semi-long"),

    // Horses and ponies.
    HORSE("Ardennes", "Ardennes", "Draught"),
    HORSE("Belgian Draught", "Belgian", "Draught"),
    HORSE("Clydesdale", "Clydesdale", "Draught"),
    HORSE("Percheron", "Percheron", "Draught"),
    HORSE("Shire", "Shire", "Draught"),
    HORSE("Suffolk Punch", "Suffolk", "Draught"),
    HORSE("Haflinger", "Haflinger", "Draught"),
    HORSE("Arabian", "Arab", "Hot Blood"),
    HORSE("Thoroughbred", "TB", "Hot Blood"),
    HORSE("Akhal-Teke", "Akhal-Teke", "Hot Blood"),
    HORSE("Barb", "Barb", "Hot Blood"),
    HORSE("Anglo-Arab", "Anglo-Arab", "Warmblood"),
    HORSE("Dutch Warmblood", "KWPN", "Warmblood"),
    HORSE("Hanoverian", "Hanoverian", "Warmblood"),
    HORSE("Holsteiner", "Holsteiner", "Warmblood"),
    HORSE("Trakehner", "Trakehner", "Warmblood"),
    HORSE("Oldenburg", "Oldenburg", "Warmblood"),
    HORSE("Westphalian", "Westphalian", "Warmblood"),
    HORSE("Irish Draught", "Irish Draught", "Warmblood"),
    HORSE("Selle Francais", "Selle Francais", "Warmblood"),
    HORSE("Cleveland Bay", "Cleveland Bay", "Warmblood"),
    HORSE("Andalusian", "Andalusian", "Baroque"),
    HORSE("Lusitano", "Lusitano", "Baroque"),
    HORSE("Friesian", "Friesian", "Baroque"),
    HORSE("Lipizzaner", "Lipizzaner", "Baroque"),
    HORSE("American Quarter Horse", "Quarter Horse", "Stock"),
    HORSE("Appaloosa", "Appaloosa", "Stock"),
    HORSE("American Paint Horse", "Paint", "Stock"),
    HORSE("Morgan", "Morgan", "Light"),
    HORSE("Standardbred", "Standardbred", "Light"),
    HORSE("American Saddlebred", "Saddlebred", "Gaited"),
    HORSE("Tennessee Walking Horse", "Walking Horse", "Gaited"),
    HORSE("Paso Fino", "Paso Fino", "Gaited"),
    HORSE("Icelandic Horse", "Icelandic", "Gaited"),
    HORSE("Connemara Pony", "Connemara", "Pony"),
    HORSE("Dales Pony", "Dales", "Pony"),
    HORSE("Dartmoor Pony", "Dartmoor", "Pony"),
    HORSE("Exmoor Pony", "Exmoor", "Pony"),
    HORSE("Fell Pony", "Fell", "Pony"),
    HORSE("Highland Pony", "Highland", "Pony"),
    HORSE("New Forest Pony", "New Forest", "Pony"),
    HORSE("Shetland Pony", "Shetland", "Pony"),
    HORSE("Welsh Mountain Pony (Section A)", "Welsh A", "Pony"),
    HORSE("Welsh Pony (Section B)", "Welsh B", "Pony"),
    HORSE("Welsh Pony of Cob Type (Section C)", "Welsh C", "Pony"),
    HORSE("Welsh Cob (Section D)", "Welsh D", "Pony"),
    HORSE("Fjord", "Fjord", "Pony"),
    HORSE("Falabella", "Falabella", "Miniature"),
    HORSE("American Miniature Horse", "Miniature Horse", "Miniature"),

    // Rabbits.
    RABBIT("American", "American", "Semi Arch", "Normal"),
    RABBIT("American Chinchilla", "American Chinchilla", "Commercial", "Normal"),
    RABBIT("American Fuzzy Lop", "Fuzzy Lop", "Compact", "Wool"),
    RABBIT("American Sable", "American Sable", "Commercial", "Normal"),
    RABBIT("Belgian Hare", "Belgian Hare", "Full Arch", "Normal"),
    RABBIT("Beveren", "Beveren", "Semi Arch", "Normal"),
    RABBIT("Blanc de Hotot", "Hotot", "Commercial", "Normal"),
    RABBIT("Britannia Petite", "Britannia Petite", "Full Arch", "Normal"),
    RABBIT("Californian", "Californian", "Commercial", "Normal"),
    RABBIT("Champagne d'Argent", "Champagne", "Commercial", "Normal"),
    RABBIT("Checkered Giant", "Checkered Giant", "Full Arch", "Normal"),
    RABBIT("Cinnamon", "Cinnamon", "Commercial", "Normal"),
    RABBIT("Creme d'Argent", "Creme d'Argent", "Commercial", "Normal"),
    RABBIT("Dutch", "Dutch", "Compact", "Normal"),
    RABBIT("Dwarf Hotot", "Dwarf Hotot", "Compact", "Normal"),
    RABBIT("English Angora", "English Angora", "Compact", "Wool"),
    RABBIT("English Lop", "English Lop", "Semi Arch", "Normal"),
    RABBIT("English Spot", "English Spot", "Full Arch", "Normal"),
    RABBIT("Flemish Giant", "Flemish Giant", "Semi Arch", "Normal"),
    RABBIT("Florida White", "Florida White", "Compact", "Normal"),
    RABBIT("French Angora", "French Angora", "Commercial", "Wool"),
    RABBIT("French Lop", "French Lop", "Commercial", "Normal"),
    RABBIT("Giant Angora", "Giant Angora", "Commercial", "Wool"),
    RABBIT("Giant Chinchilla", "Giant Chinchilla", "Commercial", "Normal"),
    RABBIT("Harlequin", "Harlequin", "Commercial", "Normal"),
    RABBIT("Havana", "Havana", "Compact", "Normal"),
    RABBIT("Himalayan", "Himalayan", "Cylindrical", "Normal"),
    RABBIT("Holland Lop", "Holland Lop", "Compact", "Normal"),
    RABBIT("Jersey Wooly", "Jersey Wooly", "Compact", "Wool"),
    RABBIT("Lilac", "Lilac", "Commercial", "Normal"),
    RABBIT("Lionhead", "Lionhead", "Compact", "Wool"),
    RABBIT("Mini Lop", "Mini Lop", "Commercial", "Normal"),
    RABBIT("Mini Rex", "Mini Rex", "Compact", "Rex"),
    RABBIT("Mini Satin", "Mini Satin", "Compact", "Satin"),
    RABBIT("Netherland Dwarf", "Netherland Dwarf", "Compact", "Normal"),
    RABBIT("New Zealand", "New Zealand", "Commercial", "Normal"),
    RABBIT("Palomino", "Palomino", "Commercial", "Normal"),
    RABBIT("Polish", "Polish", "Compact", "Normal"),
    RABBIT("Rex", "Rex", "Commercial", "Rex"),
    RABBIT("Rhinelander", "Rhinelander", "Full Arch", "Normal"),
    RABBIT("Satin", "Satin", "Commercial", "Satin"),
    RABBIT("Satin Angora", "Satin Angora", "Commercial", "Wool"),
    RABBIT("Silver", "Silver", "Compact", "Normal"),
    RABBIT("Silver Fox", "Silver Fox", "Commercial", "Normal"),
    RABBIT("Silver Marten", "Silver Marten", "Commercial", "Normal"),
    RABBIT("Standard Chinchilla", "Standard Chinchilla", "Compact", "Normal"),
    RABBIT("Tan", "Tan", "Full Arch", "Normal"),
    RABBIT("Thrianta", "Thrianta", "Compact", "Normal"),

    // Cavies.
    CAVY("Abyssinian", "Abyssinian Cavy", "Rosetted", "Rough"),
    CAVY("Abyssinian Satin", "Abyssinian Satin", "Rosetted", "Rough Satin"),
    CAVY("American", "American Cavy", "Smooth", "Smooth"),
    CAVY("American Satin", "American Satin", "Smooth", "Smooth Satin"),
    CAVY("Coronet", "Coronet", "Longhaired", "Long"),
    CAVY("Peruvian", "Peruvian", "Longhaired", "Long"),
    CAVY("Peruvian Satin", "Peruvian Satin", "Longhaired", "Long Satin"),
    CAVY("Silkie", "Silkie", "Longhaired", "Long"),
    CAVY("Silkie Satin", "Silkie Satin", "Longhaired", "Long Satin"),
    CAVY("Teddy", "Teddy", "Rex", "Rex"),
    CAVY("Teddy Satin", "Teddy Satin", "Rex", "Rex Satin"),
    CAVY("Texel", "Texel Cavy", "Longhaired", "Long Rex"),
    CAVY("White Crested", "White Crested", "Crested", "Smooth"),

    // Rats.
    RAT("Standard", "Standard Rat", "Coat Varieties", "Standard"),
    RAT("Rex", "Rex Rat", "Coat Varieties", "Rex"),
    RAT("Double Rex", "Double Rex Rat", "Coat Varieties", "Double Rex"),
    RAT("Velveteen", "Velveteen Rat", "Coat Varieties", "Velveteen"),
    RAT("Satin", "Satin Rat", "Coat Varieties", "Satin"),
    RAT("Harley", "Harley Rat", "Coat Varieties", "Long"),
    RAT("Hairless", "Hairless Rat", "Coat Varieties", "Hairless"),
    RAT("Bristle Coat", "Bristle Coat Rat", "Coat Varieties", "Bristle"),
    RAT("Dumbo", "Dumbo Rat", "Ear Varieties", "Standard"),
    RAT("Tailless", "Tailless Rat", "Body Varieties", "Standard"),

    // Mice.
    MOUSE("Standard", "Standard Mouse", "Coat Varieties", "Standard"),
    MOUSE("Satin", "Satin Mouse", "Coat Varieties", "Satin"),
    MOUSE("Long-haired", "Long-haired Mouse", "Coat Varieties", "Long"),
    MOUSE("Rex", "Rex Mouse", "Coat Varieties", "Rex"),
    MOUSE("Texel", "Texel Mouse", "Coat Varieties", "Long Rex"),
    MOUSE("Frizzie", "Frizzie Mouse", "Coat Varieties", "Frizzie"),
    MOUSE("Fuzzy Hairless", "Fuzzy Hairless Mouse", "Coat Varieties", "Hairless"),
    MOUSE("Hairless", "Hairless Mouse", "Coat Varieties", "Hairless"),
    MOUSE("Caracul", "Caracul Mouse", "Coat Varieties", "Caracul"),
    MOUSE("Astrex", "Astrex Mouse", "Coat Varieties", "Astrex"),

    // Hamsters: the six sample breeds come from the Syrian rows.
    HAMSTER("Hamsters*1", "Albino Satin Syrian", "Albino Satin", "Syrian", "16", "Syrian Hamster", "Satin", "Albino", "Self", "Pink"),
    HAMSTER("Hamsters*2", "Golden Syrian", "Golden", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Golden", "Agouti", "Black"),
    HAMSTER("Hamsters*3", "Black Longhaired Syrian", "Black Longhaired", "Syrian", "16", "Syrian Hamster", "Longhaired", "Black", "Self", "Black"),
    HAMSTER("Hamsters*4", "Smoke Pearl Shorthaired Syrian", "Smoke Pearl", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Smoke Pearl", "Agouti", "Black"),
    HAMSTER("Hamsters*5", "Champagne Shorthaired Syrian", "Champagne", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Champagne", "Self", "Red"),
    HAMSTER("Hamsters*6", "Beige Longhaired Syrian", "Beige Longhaired", "Syrian", "16", "Syrian Hamster", "Longhaired", "Beige", "Self", "Black"),
    HAMSTER("Hamsters", "Cinnamon Syrian", "Cinnamon", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Cinnamon", "Agouti", "Red"),
    HAMSTER("Hamsters", "Dark Grey Syrian", "Dark Grey", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Dark Grey", "Agouti", "Black"),
    HAMSTER("Hamsters", "Cream Syrian", "Cream", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Cream", "Self", "Black"),
    HAMSTER("Hamsters", "Sable Syrian", "Sable", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Sable", "Self", "Black"),
    HAMSTER("Hamsters", "Tortoiseshell Syrian", "Tortoiseshell", "Syrian", "16", "Syrian Hamster", "Shorthaired", "Yellow and Black", "Tortoiseshell", "Black"),
    HAMSTER("Hamsters", "Banded Syrian", "Banded", "Syrian", "16", "Syrian Hamster", "Shorthaired", "", "Banded", ""),
    HAMSTER("Hamsters", "Dominant Spot Syrian", "Dominant Spot", "Syrian", "16", "Syrian Hamster", "Shorthaired", "", "Dominant Spot", ""),
    HAMSTER("Hamsters", "Rex Syrian", "Rex", "Syrian", "16", "Syrian Hamster", "Rex", "", "", ""),
    HAMSTER("Hamsters", "Normal Campbell's Dwarf", "Campbell's Normal", "Dwarf Campbell's Russian", "20", "Campbell's Dwarf Hamster", "Standard", "Agouti", "Agouti", "Black"),
    HAMSTER("Hamsters", "Argente Campbell's Dwarf", "Campbell's Argente", "Dwarf Campbell's Russian", "20", "Campbell's Dwarf Hamster", "Standard", "Argente", "Self", "Red"),
    HAMSTER("Hamsters", "Albino Campbell's Dwarf", "Campbell's Albino", "Dwarf Campbell's Russian", "20", "Campbell's Dwarf Hamster", "Standard", "Albino", "Self", "Pink"),
    HAMSTER("Hamsters", "Normal Winter White Dwarf", "Winter White Normal", "Dwarf Winter White Russian", "19", "Winter White Dwarf Hamster", "Standard", "Agouti", "Agouti", "Black"),
    HAMSTER("Hamsters", "Sapphire Winter White Dwarf", "Winter White Sapphire", "Dwarf Winter White Russian", "19", "Winter White Dwarf Hamster", "Standard", "Sapphire", "Agouti", "Black"),
    HAMSTER("Hamsters", "Pearl Winter White Dwarf", "Winter White Pearl", "Dwarf Winter White Russian", "19", "Winter White Dwarf Hamster", "Standard", "Pearl", "", "Black"),
    HAMSTER("Hamsters", "Normal Roborovski", "Roborovski Normal", "Roborovski", "21", "Roborovski Hamster", "Standard", "Agouti", "Agouti", "Black"),
    HAMSTER("Hamsters", "White Faced Roborovski", "Roborovski White Faced", "Roborovski", "21", "Roborovski Hamster", "Standard", "Agouti", "White Faced", "Black"),
    HAMSTER("Hamsters", "Normal Chinese", "Chinese Normal", "Chinese", "21", "Chinese Hamster", "Standard", "Agouti", "Agouti", "Black"),
    HAMSTER("Hamsters", "Dominant Spot Chinese", "Chinese Dominant Spot", "Chinese", "21", "Chinese Hamster", "Standard", "Agouti", "Dominant Spot", "Black"),

    // Gerbils.
    GERBIL("Agouti Gerbil", "Agouti", "Agouti", "Black"),
    GERBIL("Black Gerbil", "Black", "Black", "Black"),
    GERBIL("Argente Golden Gerbil", "Argente Golden", "Argente Golden", "Red"),
    GERBIL("Lilac Gerbil", "Lilac", "Lilac", "Red"),
    GERBIL("Dove Gerbil", "Dove", "Dove", "Red"),
    GERBIL("Siamese Gerbil", "Siamese", "Siamese", "Black"),
    GERBIL("Burmese Gerbil", "Burmese", "Burmese", "Black"),
    GERBIL("Nutmeg Gerbil", "Nutmeg", "Nutmeg", "Black"),
    GERBIL("Polar Fox Gerbil", "Polar Fox", "Polar Fox", "Black"),
    GERBIL("Pink Eyed White Gerbil", "Pink Eyed White", "White", "Pink"),

    // Goats.
    GOAT("Alpine", "Alpine", "Dairy", "Short"),
    GOAT("British Alpine", "British Alpine", "Dairy", "Short"),
    GOAT("Golden Guernsey", "Golden Guernsey", "Dairy", "Long"),
    GOAT("LaMancha", "LaMancha", "Dairy", "Short"),
    GOAT("Nigerian Dwarf", "Nigerian Dwarf", "Dairy", "Short"),
    GOAT("Nubian", "Nubian", "Dairy", "Short"),
    GOAT("Anglo-Nubian", "Anglo-Nubian", "Dairy", "Short"),
    GOAT("Oberhasli", "Oberhasli", "Dairy", "Short"),
    GOAT("Saanen", "Saanen", "Dairy", "Short"),
    GOAT("Sable", "Sable", "Dairy", "Short"),
    GOAT("Toggenburg", "Toggenburg", "Dairy", "Medium"),
    GOAT("Boer", "Boer", "Meat", "Short"),
    GOAT("Kiko", "Kiko", "Meat", "Short"),
    GOAT("Savanna", "Savanna", "Meat", "Short"),
    GOAT("Myotonic", "Myotonic", "Meat", "Short"),
    GOAT("Angora", "Angora", "Fibre", "Mohair"),
    GOAT("Cashmere", "Cashmere", "Fibre", "Cashmere"),
    GOAT("Pygmy", "Pygmy", "Companion", "Short"),

    // Sheep.
    SHEEP("Suffolk", "Suffolk", "Meat", "Medium Wool"),
    SHEEP("Texel", "Texel", "Meat", "Medium Wool"),
    SHEEP("Hampshire Down", "Hampshire", "Meat", "Medium Wool"),
    SHEEP("Dorset Down", "Dorset Down", "Meat", "Medium Wool"),
    SHEEP("Southdown", "Southdown", "Meat", "Medium Wool"),
    SHEEP("Charollais", "Charollais", "Meat", "Medium Wool"),
    SHEEP("Beltex", "Beltex", "Meat", "Medium Wool"),
    SHEEP("Border Leicester", "Border Leicester", "Longwool", "Long Wool"),
    SHEEP("Bluefaced Leicester", "Bluefaced Leicester", "Longwool", "Long Wool"),
    SHEEP("Lincoln Longwool", "Lincoln", "Longwool", "Long Wool"),
    SHEEP("Wensleydale", "Wensleydale", "Longwool", "Long Wool"),
    SHEEP("Cotswold", "Cotswold", "Longwool", "Long Wool"),
    SHEEP("Romney", "Romney", "Longwool", "Long Wool"),
    SHEEP("Merino", "Merino", "Fine Wool", "Fine Wool"),
    SHEEP("Rambouillet", "Rambouillet", "Fine Wool", "Fine Wool"),
    SHEEP("Corriedale", "Corriedale", "Dual Purpose", "Medium Wool"),
    SHEEP("Polwarth", "Polwarth", "Dual Purpose", "Fine Wool"),
    SHEEP("Dorset Horn", "Dorset Horn", "Dual Purpose", "Medium Wool"),
    SHEEP("Scottish Blackface", "Blackface", "Hill", "Carpet Wool"),
    SHEEP("Swaledale", "Swaledale", "Hill", "Carpet Wool"),
    SHEEP("Herdwick", "Herdwick", "Hill", "Carpet Wool"),
    SHEEP("Welsh Mountain", "Welsh Mountain", "Hill", "Carpet Wool"),
    SHEEP("Cheviot", "Cheviot", "Hill", "Medium Wool"),
    SHEEP("Jacob", "Jacob", "Primitive", "Medium Wool"),
    SHEEP("Soay", "Soay", "Primitive", "Moulting"),
    SHEEP("Shetland", "Shetland", "Primitive", "Fine Wool"),
    SHEEP("Icelandic", "Icelandic", "Primitive", "Double Coat"),
    SHEEP("East Friesian", "East Friesian", "Dairy", "Medium Wool"),
    SHEEP("Lacaune", "Lacaune", "Dairy", "Medium Wool"),
    SHEEP("Dorper", "Dorper", "Hair", "Hair"),
    SHEEP("Katahdin", "Katahdin", "Hair", "Hair"),
    SHEEP("Wiltshire Horn", "Wiltshire Horn", "Hair", "Hair"),

    // Cattle.
    COW("Holstein Friesian", "Holstein", "Dairy"),
    COW("Jersey", "Jersey", "Dairy"),
    COW("Guernsey", "Guernsey", "Dairy"),
    COW("Ayrshire", "Ayrshire", "Dairy"),
    COW("Brown Swiss", "Brown Swiss", "Dairy"),
    COW("Milking Shorthorn", "Milking Shorthorn", "Dairy"),
    COW("Dairy Shorthorn", "Dairy Shorthorn", "Dairy"),
    COW("Kerry", "Kerry", "Dairy"),
    COW("Dexter", "Dexter", "Dual Purpose"),
    COW("Simmental", "Simmental", "Dual Purpose"),
    COW("Montbeliarde", "Montbeliarde", "Dual Purpose"),
    COW("Normande", "Normande", "Dual Purpose"),
    COW("Red Poll", "Red Poll", "Dual Purpose"),
    COW("Gloucester", "Gloucester", "Dual Purpose"),
    COW("Aberdeen Angus", "Angus", "Beef"),
    COW("Hereford", "Hereford", "Beef"),
    COW("Charolais", "Charolais", "Beef"),
    COW("Limousin", "Limousin", "Beef"),
    COW("Belgian Blue", "Belgian Blue", "Beef"),
    COW("Blonde d'Aquitaine", "Blonde", "Beef"),
    COW("Beef Shorthorn", "Beef Shorthorn", "Beef"),
    COW("Galloway", "Galloway", "Beef"),
    COW("Belted Galloway", "Belted Galloway", "Beef"),
    COW("Highland", "Highland", "Beef"),
    COW("Welsh Black", "Welsh Black", "Beef"),
    COW("Devon", "Devon", "Beef"),
    COW("Sussex", "Sussex", "Beef"),
    COW("Lincoln Red", "Lincoln Red", "Beef"),
    COW("Wagyu", "Wagyu", "Beef"),
    COW("Brahman", "Brahman", "Beef"),
    COW("Texas Longhorn", "Longhorn", "Beef"),

    // Pigs.
    PIG("Large White", "Large White", "Bacon"),
    PIG("Landrace", "Landrace", "Bacon"),
    PIG("Welsh", "Welsh", "Bacon"),
    PIG("Tamworth", "Tamworth", "Bacon"),
    PIG("Duroc", "Duroc", "Pork"),
    PIG("Hampshire", "Hampshire", "Pork"),
    PIG("Pietrain", "Pietrain", "Pork"),
    PIG("Berkshire", "Berkshire", "Pork"),
    PIG("Middle White", "Middle White", "Pork"),
    PIG("Large Black", "Large Black", "Dual Purpose"),
    PIG("Gloucestershire Old Spots", "Old Spots", "Dual Purpose"),
    PIG("Saddleback", "Saddleback", "Dual Purpose"),
    PIG("Oxford Sandy and Black", "Oxford Sandy and Black", "Dual Purpose"),
    PIG("Kune Kune", "Kune Kune", "Small"),
    PIG("Mangalitza", "Mangalitza", "Lard"),

    // Chickens.
    HEN("Plymouth Rock", "Plymouth Rock", "American"),
    HEN("Rhode Island Red", "Rhode Island Red", "American"),
    HEN("Wyandotte", "Wyandotte", "American"),
    HEN("New Hampshire", "New Hampshire", "American"),
    HEN("Jersey Giant", "Jersey Giant", "American"),
    HEN("Brahma", "Brahma", "Asiatic"),
    HEN("Cochin", "Cochin", "Asiatic"),
    HEN("Langshan", "Langshan", "Asiatic"),
    HEN("Australorp", "Australorp", "English"),
    HEN("Orpington", "Orpington", "English"),
    HEN("Sussex", "Sussex Chicken", "English"),
    HEN("Dorking", "Dorking", "English"),
    HEN("Cornish", "Cornish", "English"),
    HEN("Leghorn", "Leghorn", "Mediterranean"),
    HEN("Minorca", "Minorca", "Mediterranean"),
    HEN("Ancona", "Ancona", "Mediterranean"),
    HEN("Andalusian", "Andalusian Chicken", "Mediterranean"),
    HEN("Hamburg", "Hamburg", "Continental"),
    HEN("Marans", "Marans", "Continental"),
    HEN("Welsummer", "Welsummer", "Continental"),
    HEN("Barnevelder", "Barnevelder", "Continental"),
    HEN("Faverolles", "Faverolles", "Continental"),
    HEN("Polish", "Polish Chicken", "Continental"),
    HEN("Silkie", "Silkie Chicken", "Asiatic"),
    HEN("Araucana", "Araucana", "All Other Standard Breeds"),
    HEN("Sebright", "Sebright", "Bantam"),
    HEN("Pekin", "Pekin", "Bantam"),

    // Budgerigars.
    BUDGIE("Light Green", "Light Green", "Normal"),
    BUDGIE("Dark Green", "Dark Green", "Normal"),
    BUDGIE("Olive", "Olive", "Normal"),
    BUDGIE("Skyblue", "Skyblue", "Normal"),
    BUDGIE("Cobalt", "Cobalt", "Normal"),
    BUDGIE("Mauve", "Mauve", "Normal"),
    BUDGIE("Violet", "Violet", "Normal"),
    BUDGIE("Grey", "Grey", "Normal"),
    BUDGIE("Lutino", "Lutino", "Ino"),
    BUDGIE("Albino", "Albino", "Ino"),
    BUDGIE("Cinnamon", "Cinnamon Budgerigar", "Cinnamon"),
    BUDGIE("Opaline", "Opaline", "Opaline"),
    BUDGIE("Spangle", "Spangle", "Spangle"),
    BUDGIE("Dominant Pied", "Dominant Pied", "Pied"),
    BUDGIE("Recessive Pied", "Recessive Pied", "Pied"),
    BUDGIE("Clearwing", "Clearwing", "Clearwing"),
    BUDGIE("Greywing", "Greywing", "Greywing"),
    BUDGIE("Yellowface", "Yellowface", "Yellowface"),
    BUDGIE("Lacewing", "Lacewing", "Lacewing"),

    // Canaries.
    CANARY("Border Fancy", "Border", "Type"),
    CANARY("Fife Fancy", "Fife", "Type"),
    CANARY("Gloster Corona", "Gloster Corona", "Type"),
    CANARY("Gloster Consort", "Gloster Consort", "Type"),
    CANARY("Norwich", "Norwich", "Type"),
    CANARY("Yorkshire", "Yorkshire", "Type"),
    CANARY("Lancashire", "Lancashire", "Type"),
    CANARY("Crested", "Crested", "Type"),
    CANARY("Lizard", "Lizard", "Type"),
    CANARY("Scotch Fancy", "Scotch Fancy", "Type"),
    CANARY("Belgian Fancy", "Belgian Fancy", "Type"),
    CANARY("Parisian Frill", "Parisian Frill", "Frilled"),
    CANARY("North Dutch Frill", "North Dutch Frill", "Frilled"),
    CANARY("Red Factor", "Red Factor", "Colour"),
    CANARY("Roller", "Roller", "Song"),
    CANARY("Waterslager", "Waterslager", "Song"),
    CANARY("Timbrado", "Timbrado", "Song"),
};

#undef DOG
#undef CAT
#undef HORSE
#undef RABBIT
#undef CAVY
#undef RAT
#undef MOUSE
#undef HAMSTER
#undef GERBIL
#undef GOAT
#undef SHEEP
#undef COW
#undef PIG
#undef HEN
#undef BUDGIE
#undef CANARY

// Worked out from the array, so it cannot fall behind when rows are added or removed. It is a
// compile-time constant because it also sets the size of the key array in NamesUnique. The
// division only gives a row count while kRows is a real array; on a pointer it would give
// something else.
constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// Tells a usable text from a missing one, where null and "" both count as missing. EveryRowWhole
// applies it to the required fields only; the optional ones are merely tested for null.
constexpr bool Filled(const char* text)
{
    // The null test must come first: && stops there, so text[0] is never read through a null
    // pointer. For "" the first character is the terminator and the answer is false; for "Cat" it
    // is 'C' and the answer is true.
    return text != nullptr && text[0] != '\0';
}

// Accepts empty texts but no null pointers, so a reader of the table can use any of these fields
// as a string without testing it first. A field added to the row type is not covered until it is
// named here too.
constexpr bool NoNulls(const StandardBreedRow& r)
{
    // Each pointer counts as true when it is not null, whatever text it points to. The row for
    // "Rex Syrian" has empty colour, pattern and eye texts and still passes, while one null among
    // the eleven fields makes the whole result false.
    return r.option && r.fullName && r.shortName && r.group && r.coatColour && r.coatPattern && r.eyeColour &&
        r.furType && r.gestation && r.species && r.variety;
}

// Combines the two tests for the whole table: no field may be null, and five of them must also
// hold text. Group, coat colour, coat pattern, eye colour, fur type and variety may be empty,
// which the horse, bird and cattle rows rely on.
constexpr bool EveryRowWhole()
{
    // Stops at the first bad row. The answer says only that some row is at fault, not which one,
    // so after a failed build the rows changed last are the place to look.
    for (const StandardBreedRow& r : kRows)
        if (!NoNulls(r) || !Filled(r.option) || !Filled(r.fullName) || !Filled(r.shortName) || !Filled(r.species) ||
            !Filled(r.gestation))
            return false;
    // Reached only when no row failed. An empty table would pass this check too, but the lower
    // bound on the row count rules that out.
    return true;
}

// Full and short names together are the breed record's unique key. The rows are sorted by
// a hash of both names, so the check stays within the compilers' limits of constant
// evaluation; rows whose hashes agree are compared by their names.
constexpr std::uint64_t NamesHash(const StandardBreedRow& r)
{
    // The starting value and the multiplier are those of the 64-bit FNV-1a hash. The arithmetic is
    // unsigned on purpose: the products overflow all the time, and unsigned values wrap modulo 2
    // to the power 64, while a signed overflow would be an error in constant evaluation.
    std::uint64_t hash = 14695981039346656037ull;
    // Each byte is combined by exclusive-or before the multiplication, so the order of the letters
    // affects the result. The cast to unsigned char keeps a character above 127 from becoming a
    // negative number whose sign bits would spread over the upper part of the hash, and makes the
    // result the same whether plain char is signed or not.
    for (const char* p = r.fullName; *p; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    // A separator between the two names. Without it, "AB" with "C" and "A" with "BC" would feed
    // the same three bytes and always collide; with it the sequences are 41 42 FF 43 and 41 FF 42
    // 43. A collision would not give a wrong answer, only an extra comparison.
    hash = (hash ^ 0xFFu) * 1099511628211ull;
    // Continues from the hash of the full name instead of starting afresh, so the result depends
    // on both names together. "Rex" with "Rex Rat" and "Rex" with "Rex Mouse" share everything up
    // to the fourth letter of the short name and part only there.
    for (const char* p = r.shortName; *p; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    // Equal pairs of names always give equal hashes, which NamesUnique depends on. The reverse
    // does not hold, so an equal hash is only a reason to compare the names.
    return hash;
}

// Looks for duplicates by sorting instead of comparing each row with each other one. For 400 rows
// the latter would mean 79,800 comparisons of names; after sorting, equal rows stand next to each
// other and only runs of equal hashes need a closer look.
constexpr bool NamesUnique()
{
    // Each entry pairs a hash with the index of its row, so the row can still be found after
    // sorting. The table itself is constant and stays in its order. The braces give the entries a
    // value from the start, as the function is evaluated while compiling.
    std::array<std::pair<std::uint64_t, std::size_t>, kRowCount> keys{};
    // The hash has to be the first member of the pair, because pairs are ordered by their first
    // member and then by the second. With the index first, the sort would leave the entries in
    // table order and equal hashes would not meet.
    for (std::size_t i = 0; i < kRowCount; ++i)
        keys[i] = {NamesHash(kRows[i]), i};
    // Brings equal hashes together, which the scan below relies on to stop early. Entries with the
    // same hash are ordered by row index, so the result is the same on each build.
    std::sort(keys.begin(), keys.end());
    // Each entry is compared with the ones after it until the hash changes. For hashes 5, 5, 5, 9
    // the first entry meets the second and third, the second meets the third, and the 9 ends both
    // runs, so no pair inside a run is missed. The bound on j is tested before keys[j] is read;
    // for the last entry j equals kRowCount and the loop body does not run.
    for (std::size_t i = 0; i < kRowCount; ++i)
        for (std::size_t j = i + 1; j < kRowCount && keys[j].first == keys[i].first; ++j) {
            // The index stored in the key leads back to the row, since the position in the sorted
            // array says nothing about the position in the table.
            const StandardBreedRow& a = kRows[keys[i].second];
            const StandardBreedRow& b = kRows[keys[j].second];
            // string_view compares the characters, whereas == on the pointers would compare
            // addresses, and two equal literals need not share one. Both names must match: the
            // sheep "Shetland" and the "Shetland Pony" agree in the short name only and are not
            // duplicates.
            if (std::string_view(a.fullName) == std::string_view(b.fullName) &&
                std::string_view(a.shortName) == std::string_view(b.shortName))
                return false;
        }
    // No run of equal hashes held two rows with the same names. Rows with different hashes were
    // not compared, and need not be, because equal names cannot give different hashes.
    return true;
}

// A table of 99 or of 20,001 rows does not compile. The lower bound catches a table that was
// emptied or cut short by mistake, which the two checks below would let through; the upper one
// also limits the work done by the sort while compiling.
static_assert(kRowCount >= 100 && kRowCount <= 20000, "the standard breed table holds a bounded number of rows");
// Evaluated while compiling, so a row with a null or an empty required text never reaches a
// running program and callers need no test for it.
static_assert(EveryRowWhole(), "every standard breed has an option, both names, a species and a gestation period");
// When this fails after a row was added, giving that row another short name is enough, as the
// chicken and cavy rows show. Case and spaces count: "Rex rat" and "Rex Rat" would pass as
// different names.
static_assert(NamesUnique(), "no two standard breeds share both names");

} // namespace

// Gives the address of the first row; the rows follow one another without a closing marker, so a
// caller must take the length from GetStandardBreedRowCount.
const StandardBreedRow* GetStandardBreedRows()
{
    // The array lives for the whole run of the program. The pointer stays valid, must not be
    // freed, and leads to constant rows that cannot be changed through it.
    return kRows;
}

// Goes together with GetStandardBreedRows: valid indexes run from 0 to this count minus 1, and the
// count itself is already one past the last row.
std::size_t GetStandardBreedRowCount()
{
    // Fixed when the program is built, so a caller may read it once before a loop and keep it.
    return kRowCount;
}
