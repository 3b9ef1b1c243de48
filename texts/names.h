// The language tables by name only, for a header that holds a pointer or a
// reference to one: the files that read no text then do not rebuild when a
// text changes. The tables themselves: texts/language.h.
#pragma once

namespace texts {

struct language;
struct viewer_words;
struct practice_words;
struct feedback_texts;
struct summary_words;

extern const language indonesian;
extern const language english;

}  // namespace texts
