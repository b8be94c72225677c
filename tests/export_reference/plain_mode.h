/* The decorated export declared under its plain name only: a host could not bind it. */
#define FIXTURE_EXPORTS(X) \
    X(int32_t, spOpen, (char* port)) \
    X(int32_t, spMode, (void))
#define FIXTURE_DIALOGS(X) \
    X(FixtureDlg)
