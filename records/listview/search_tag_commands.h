// The find and tag commands of a record list: Find, Power Find and Find Next through the
// active index; the favourite searches of the register; tagging single records, the whole
// register or the active index; moving between tagged records; tagging by criteria and the
// favourite tag searches. Each is a command object made for its one command id.
#pragma once

#include "ui/commands/command_object.h"

#include <memory>

class CMenu;
class CRecordIndex;
class CRecordRegister;
class CRecordListView;
class CSelectionCriteria;

enum : UINT {
    ID_RECORD_FIND = 33222,
    ID_RECORD_POWER_FIND = 33221,
    ID_RECORD_FIND_NEXT = 33217,
    ID_RECORD_SEARCH = 33224,
    ID_FAVOURITES_ORGANISE = 33226,
    ID_FAVOURITES_ADD_LAST = 33225,
    ID_FAVOURITE_FIRST = 34400,
    ID_FAVOURITE_LAST = 34429,
    ID_TAG_RECORD = 33241,
    ID_TAG_ALL = 33242,
    ID_UNTAG_ALL = 33245,
    ID_TAG_FLIP_ALL = 33231,
    ID_TAG_ALL_IN_INDEX = 33243,
    ID_UNTAG_ALL_IN_INDEX = 33246,
    ID_TAG_FLIP_IN_INDEX = 33232,
    ID_TAG_GO_FIRST = 33233,
    ID_TAG_GO_PREVIOUS = 33236,
    ID_TAG_GO_NEXT = 33235,
    ID_TAG_GO_LAST = 33234,
    ID_TAG_SEARCH = 33237,
    ID_TAG_FAVOURITES_ORGANISE = 33239,
    ID_TAG_FAVOURITES_ADD_LAST = 33238,
    ID_TAG_FAVOURITE_FIRST = 34430,
    ID_TAG_FAVOURITE_LAST = 34459,
};

// At most this many favourites of each kind are added and listed.
constexpr int kMaxListedFavourites = 30;
// The template of the Search And Tag criteria dialog.
constexpr UINT IDD_SEARCH_AND_TAG = 600;

// The command object of one of the ids above, or null for another id.
std::unique_ptr<CCommandObject> MakeSearchTagCommand(CRecordListView* view, UINT id);
BOOL IsSearchTagCommand(UINT id);

// Reverses the tag of every record that meets the criteria, examining the narrowest range
// that an index of every record gives (or the active index when it is smaller); above 2000
// records the user is asked first. The number of records whose tag changed: 0 beeps, -1
// when the user declined the long search. With remember set the criteria become the list's
// last tag search.
LONG TagMatchingInList(CRecordListView& view, const CSelectionCriteria& criteria, BOOL remember);
// The same over a register and the list's active index (null for none), without the list.
LONG ReverseTagsOfMatches(CRecordRegister& reg, CRecordIndex* active, const CSelectionCriteria& criteria);

// Fills the favourites submenu (searches, or tag searches) above its two fixed items.
void FillFavouritesSubmenu(CRecordListView& view, CMenu& menu, BOOL tag);
