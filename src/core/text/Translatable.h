// Marks an English text of core that the windows show in the user's language. The text stays
// what it is; the catalog script finds it under `context` (it reads this marker as Qt's own),
// and the installed text catalog (core/text/Messages.h) words it at run time.
#pragma once

#define KVALITOR_TRANSLATE_NOOP(context, text) text
