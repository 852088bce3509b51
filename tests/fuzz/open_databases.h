#pragma once
// The record database keeps every database open until the program ends, and
// a fuzzing process runs as many installations as it has inputs. So the
// targets that open databases compile the database in with them, and close
// its databases after each input.
#include "platform/record_database.cpp"

inline void CloseAllDatabases() {
  currentDatabase = nullptr;
  openDatabases.clear();
}
