#pragma once

// The form in which the shared account files hold an account: their own key
// names, flags as "1"/"0", enumerations as numbers, the path history over
// numbered keys. Pure conversions between that form and the account record.

#include <map>

#include "accounts/AccountProperties.h"

// One account's stored pairs, and every account's by id.
using StoredPairs = std::map<wxString, wxString>;
using StoredAccounts = std::map<wxString, StoredPairs>;
using AccountRecords = std::map<wxString, AccountProperties>;

// Keys that begin with this hold one path-history item each, numbered from 0.
extern const char kPathHistoryKeyPrefix[];

// Whether an account's password goes to disk: not when "Save Password" is
// "false". Such an account is stored with an empty "Password", so the login asks.
bool IsPasswordSaved(const AccountProperties& record);

// Fills `stored`[id] for every account of `records` whose keys the table names.
void WriteAccountRecord(const AccountRecords& records, StoredAccounts& stored);
// Fills `records`[id] for every account of `stored` that gives any record key.
void ReadAccountRecord(const StoredAccounts& stored, AccountRecords& records);
