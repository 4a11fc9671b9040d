#pragma once

// A request from outside to end the game: SIGHUP when the player's terminal
// goes away, SIGTERM at a shutdown. The signal handler only notes it; the
// keyboard the game waits on ends its input when it sees the note, and the
// play cycle then saves the game and ends, so that nothing is done inside
// the handler.

namespace quel {

// From now on SIGHUP and SIGTERM only note the request.
void note_stop_requests();
// The keyboard found its terminal gone (the read failed before, or
// without, the hangup's signal): noted as SIGHUP, once requests are noted.
void note_terminal_gone();
// The signal that asked the game to stop, or 0.
int stop_request();
// Ends the program as the noted signal would have (its default action);
// returns only when no signal was noted.
void end_as_stop_request_asks();

}  // namespace quel
