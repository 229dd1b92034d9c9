// What the reports give the program at start-up: every register's report layout list as
// the reports' own list (its standard layouts, organiser and layout dialog), and the report
// printing behind the record lists' Print Report command. Called once by start-up.
#pragma once

void InstallReports();
