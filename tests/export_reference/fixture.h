/* A header in the driver header's shape: an export list and a decorated name. */
#define FIXTURE_EXPORTS(X) \
    X(int32_t, spOpen, (char* port))   /* 1 open */
#define FIXTURE_DIALOGS(X) \
    X(FixtureDlg)
#define FIXTURE_MODE_EXPORT "?spMode@@YAHXZ"
