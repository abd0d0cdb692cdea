/*
 * Answers message boxes from a scripted queue and records each with its answer.
 */
#include "HeadlessBackend.h"

#include "platform/System.h"

int THeadlessBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    TShownBox Box{Text, Caption, Flags, IDCLOSED};
    // The queue is read after this call, so the callback can still supply the answer.
    if (WhileBoxIsUp)
        WhileBoxIsUp(Box);
    if (!Answers.empty()) {
        Box.Answer = Answers.front();
        Answers.pop_front();
    }
    Boxes.push_back(Box);
    return Box.Answer;
}
