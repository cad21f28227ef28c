#pragma once
// "qibstudy --check-start [FILE …]": a run that starts as usual, says in one line how
// it started, and quits. It shows no alert and asks no question: their texts go to
// the error output and fail the check. Packaging and its tests use it to see that an
// installed program finds its data and speaks the user's language.
namespace qib::startCheck {

// Takes the option out of the arguments; true when it was there.
bool wanted(int& argc, char** argv);
// The checked run; its exit code is 0 when start-up went through without an alert
// and left a document open.
int run(int argc, char** argv);

}  // namespace qib::startCheck
