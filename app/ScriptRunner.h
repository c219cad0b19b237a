#pragma once
// Runs --script steps against a session, frame by frame.
#include <string>

#include "app/Script.h"

namespace app {

class GameSession;

// Runs every step; returns an empty text on success, else "script.txt line 7: why".
std::string runScript(GameSession& session, const ScriptParse& script);

}  // namespace app
