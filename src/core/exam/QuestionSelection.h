// Cutting an exam to its number of questions, mixing questions and answers, and keeping only
// the wrongly answered questions after an attempt. All draw from the document's generator.
#pragma once

#include <cstdint>

namespace kvalitor {

class Question;
class Session;
class RandomGenerator;

// A number in 0 .. bound - 1, every value equally likely (0 when bound < 2).
int RandomBelow(RandomGenerator& random, int bound);

// Called when an attempt is prepared, after the exam is loaded and before the working copy is
// written. Seeds the session's generator from the system's entropy (once per attempt), then,
// when maxQuestions is set and below the number of questions, keeps exactly maxQuestions of
// them, every subset equally likely, in their order. Shows "Cutting" while ready.
void CutQuestions(Session& session);

// Called right after the working copy is written: every order of the questions equally likely,
// then every order of each question's answers, each question drawn on its own, from the
// running sequence of the generator. A list of fewer than two questions stays as it is.
// Shows "Mixer".
void MixQuestions(Session& session);

// Every order of the question's answers equally likely; each answer keeps its text and truth.
void ShuffleAnswersUniformly(Question& question, RandomGenerator& random);

// After an attempt: removes every question answered correctly, keeping the others in the order
// they were asked. Shows "Selection".
void SelectMistakes(Session& session);

} // namespace kvalitor
