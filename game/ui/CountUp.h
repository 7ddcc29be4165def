#pragma once
// A number that counts up to its new value over a moment, as a tally does,
// rather than jumping: the score after a serve.

namespace eng {
class Label;
}

// Counts LABEL's number (its text read as a whole number) to TO over SECONDS, written
// as "%i", fast at first and slowing at the end; a count still running on it stops first.
void countUp(eng::Label* label, int to, float seconds);
// Stops any count on LABEL and shows TO at once.
void showCount(eng::Label* label, int to);
