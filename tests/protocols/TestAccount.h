#pragma once

#include <initializer_list>
#include <utility>

#include "protocols/NetAccountRecord.h"

namespace olvex::test {

// A plain FTP account of `user` with `password` on 127.0.0.1: every switch the
// connection reads is written out (an absent switch reads as true), then
// `changes` are applied.
qor::NetAccountProperties TestAccount(const wxString& id, const wxString& user, const wxString& password,
                                      std::initializer_list<std::pair<const wxString, wxString>> changes = {});

}  // namespace olvex::test
