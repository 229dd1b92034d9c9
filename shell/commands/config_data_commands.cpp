/*
 * Connects the reset and import menu ids of configuration data to the database that carries them
 * out. MapConfigDataCommands walks the table and registers, for each row, a run handler and an
 * update handler under the reset id and another such pair under the import id. Every handler
 * builds a short-lived command object from the captured document, id and category and passes it to
 * RunCommand or UpdateCommandUI. The objects keep no state between calls, so availability is asked
 * of the document afresh each time.
 */
#include "shell/commands/config_data_commands.h"

#include "shell/main_database_doc.h"

// The base class gets the same document; m_pDoc keeps it under its full type so that the category
// calls can be made on it. The pointer is not owned, and the category is stored without a range
// check.
CResetConfigDataCommand::CResetConfigDataCommand(CMainDatabaseDoc* doc, UINT id, int category)
    : CCommandObject(doc, id), m_pDoc(doc), m_nCategory(category)
{
}

BOOL CResetConfigDataCommand::IsEnabled()
{
    // A registered handler set that holds the id answers first; the database is asked only
    // when it allows the command.
    return CCommandObject::IsEnabled() && m_pDoc->CanResetConfigData(m_nCategory);
}

// Does not ask IsEnabled itself, so a direct call goes to the database whatever the menu shows.
void CResetConfigDataCommand::Execute() { m_pDoc->ResetConfigData(m_nCategory); }

CImportConfigDataCommand::CImportConfigDataCommand(CMainDatabaseDoc* doc, UINT id, int category)
    : CCommandObject(doc, id), m_pDoc(doc), m_nCategory(category)
{
}

BOOL CImportConfigDataCommand::IsEnabled()
{
    // The order matters as for the reset: when the base class refuses, CanImportConfigData is not
    // called.
    return CCommandObject::IsEnabled() && m_pDoc->CanImportConfigData(m_nCategory);
}

void CImportConfigDataCommand::Execute() { m_pDoc->ImportConfigData(m_nCategory); }

// The ids cannot be computed from the category, so the rows have to be spelled out. Category 14
// has 33104 and 33053, 51 apart; category 15 has 35164 and 35088, 76 apart; for category 25 the
// import id 35074 is even the larger one.
const ConfigDataCommand kConfigDataCommands[128] = {
    {0, 33055, 33004},
    {1, 33058, 33007},
    {2, 33059, 33008},
    {3, 33061, 33010},
    {4, 33060, 33009},
    {5, 33062, 33011},
    {6, 33063, 33012},
    {7, 33065, 33014},
    {8, 33064, 33013},
    {9, 33056, 33005},
    {10, 33057, 33006},
    {11, 33066, 33015},
    {12, 33101, 33050},
    {13, 33103, 33052},
    {14, 33104, 33053},
    {15, 35164, 35088},
    {16, 35123, 35047},
    {17, 35124, 35048},
    {18, 35136, 35060},
    {19, 35176, 35100},
    {20, 35148, 35072},
    {21, 33089, 33038},
    {22, 35149, 35073},
    {23, 35162, 35087},
    {24, 35161, 35086},
    {25, 35035, 35074},
    {26, 33102, 33051},
    {27, 33054, 33003},
    {28, 35163, 35034},
    {29, 35112, 35036},
    {30, 35113, 35037},
    {31, 35118, 35042},
    {32, 35114, 35038},
    {33, 35115, 35039},
    {34, 35117, 35041},
    {35, 35116, 35040},
    {36, 35119, 35043},
    {37, 35120, 35044},
    {38, 35122, 35046},
    {39, 35121, 35045},
    {40, 33078, 33027},
    {41, 33079, 33028},
    {42, 33084, 33033},
    {43, 33080, 33029},
    {44, 33081, 33030},
    {45, 33083, 33032},
    {46, 33082, 33031},
    {47, 33085, 33034},
    {48, 33086, 33035},
    {49, 33088, 33037},
    {50, 33087, 33036},
    {51, 33067, 33016},
    {52, 33068, 33017},
    {53, 33073, 33022},
    {54, 33069, 33018},
    {55, 33070, 33019},
    {56, 33072, 33021},
    {57, 33071, 33020},
    {58, 33074, 33023},
    {59, 33075, 33024},
    {60, 33077, 33026},
    {61, 33076, 33025},
    {62, 33090, 33039},
    {63, 33091, 33040},
    {64, 33096, 33045},
    {65, 33092, 33041},
    {66, 33093, 33042},
    {67, 33095, 33044},
    {68, 33094, 33043},
    {69, 33097, 33046},
    {70, 33098, 33047},
    {71, 33100, 33049},
    {72, 33099, 33048},
    {73, 35137, 35061},
    {74, 35138, 35062},
    {75, 35143, 35067},
    {76, 35139, 35063},
    {77, 35140, 35064},
    {78, 35142, 35066},
    {79, 35141, 35065},
    {80, 35144, 35068},
    {81, 35145, 35069},
    {82, 35147, 35071},
    {83, 35146, 35070},
    {84, 35177, 35101},
    {85, 35178, 35102},
    {86, 35183, 35107},
    {87, 35179, 35103},
    {88, 35180, 35104},
    {89, 35182, 35106},
    {90, 35181, 35105},
    {91, 35184, 35108},
    {92, 35185, 35109},
    {93, 35187, 35111},
    {94, 35186, 35110},
    {95, 35125, 35049},
    {96, 35126, 35050},
    {97, 35131, 35055},
    {98, 35127, 35051},
    {99, 35128, 35052},
    {100, 35130, 35054},
    {101, 35129, 35053},
    {102, 35132, 35056},
    {103, 35133, 35057},
    {104, 35135, 35059},
    {105, 35134, 35058},
    {106, 35165, 35089},
    {107, 35166, 35090},
    {108, 35171, 35095},
    {109, 35167, 35091},
    {110, 35168, 35092},
    {111, 35170, 35094},
    {112, 35169, 35093},
    {113, 35172, 35096},
    {114, 35173, 35097},
    {115, 35175, 35099},
    {116, 35174, 35098},
    {117, 35150, 35075},
    {118, 35151, 35076},
    {119, 35156, 35081},
    {120, 35152, 35077},
    {121, 35153, 35078},
    {122, 35155, 35080},
    {123, 35154, 35079},
    {124, 35157, 35082},
    {125, 35158, 35083},
    {126, 35160, 35085},
    {127, 35159, 35084},
};

// The handlers keep the document's address, so none of them may run after the document is gone.
void MapConfigDataCommands(CMainDatabaseDoc& doc)
{
    CMainDatabaseDoc* d = &doc;
    for (const ConfigDataCommand& row : kConfigDataCommands) {
        // The row's values are copied into locals so that each lambda captures plain numbers of
        // its own. The first row, for example, gives handlers holding 33055 or 33004, with
        // category 0.
        const UINT resetId = row.resetId;
        const UINT importId = row.importId;
        const int category = row.category;
        doc.MapCommand(resetId, [d, resetId, category] {
            CResetConfigDataCommand command(d, resetId, category);
            RunCommand(command);
        });
        // Builds the same object as the run handler above, so the greyed state and the action rest
        // on one id and one category.
        doc.MapUpdateCommandUI(resetId, [d, resetId, category](CCmdUI* ui) {
            CResetConfigDataCommand command(d, resetId, category);
            UpdateCommandUI(command, ui);
        });
        doc.MapCommand(importId, [d, importId, category] {
            CImportConfigDataCommand command(d, importId, category);
            RunCommand(command);
        });
        doc.MapUpdateCommandUI(importId, [d, importId, category](CCmdUI* ui) {
            CImportConfigDataCommand command(d, importId, category);
            UpdateCommandUI(command, ui);
        });
    }
}
