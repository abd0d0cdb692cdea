// The entry: the application, its title, the main window, the message loop.

#include "Unit1.h"
#include "platform/Application.h"
#include "PlatformBackend.h"

int main()
{
    const char* const Title = "Zarnok by Quillet";
    try {
        TPlatformBackend Backend;
        TApplication App(Backend);  // initialised as it is made
        App.Title = Title;
        TGameVars Game;  // the one game the window plays
        App.CreateForm(Form1, Game);
        App.Run();
    } catch (const EProcessEnd& End) {
        return End.Status;
    } catch (const std::exception& E) {
        // A game that could not start, or could not go on, must not report success.
        ReportFatalError(Title, E);
        return 1;
    }
    return 0;
}
