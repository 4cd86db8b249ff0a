/*
 * Gives each of the 24 events its caption, as fixed UTF-8 strings numbered from 1 for display.
 */
#include "core/config/Class_zrk71_v100.h"

namespace zrk71 {

const char *EventCaption(int e) {
    static const char *const kCaptions[kEvents] = {
        "1.  Pager pożarowy (Bank 3)", "2.  Pager indywidualny 1",
        "3.  Pager indywidualny 2",    "4.  Pager indywidualny 3",
        "5.  Pager indywidualny 4",    "6.  Pager indywidualny 5",
        "7.  Pager indywidualny 6",    "8.  Pager indywidualny 7",
        "9.  Pager indywidualny 8",    "10. Pager indywidualny 9",
        "11. Pager indywidualny 10",   "12. Pager pożarowy (nr stacji)",
        "13. Syrena pożarowa",         "14. Syrena włączana lokalnie",
        "15. Alarm OC1 - przerywany",  "16. Alarm OC2 - modulowany",
        "17. Alarm OC3 - ciągły",      "18. Tor fonii ON",
        "19. Wejście zewnętrzne 1",    "20. Wejście zewnętrzne 2",
        "21. Wejście zewnętrzne 3",    "22. Wejście zewnętrzne 4",
        "23. Wejście zewnętrzne 5",    "24. Wejście zewnętrzne 6",
    };
    // An index outside 0..23 gives an empty string rather than a null pointer, so callers can show
    // it without a check.
    return (e >= 0 && e < kEvents) ? kCaptions[e] : "";
}

} // namespace zrk71
