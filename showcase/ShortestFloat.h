#pragma once
// A float as the shortest text that reads back as the same float, in the
// plain form or with an exponent, whichever is shorter (plain on a tie):
// the text std::to_chars(first, last, value) gives. For a standard library
// without float to_chars (the web build's).

// Writes `value` at `at` (at most 16 characters) and returns the end. Finite values only.
char* WriteShortestFloat(char* at, float value);
