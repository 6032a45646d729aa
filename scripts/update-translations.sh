#!/usr/bin/env bash
# Refreshes translations/orvex_de.ts and translations/tandrel_de.ts from the window code (new texts come in
# unfinished, texts gone from the code are dropped). Open them with Qt Linguist to translate.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -no-obsolete -locations none -I src src/ui src/widgets src/app -ts translations/orvex_de.ts
"$lupdate" -silent -no-obsolete -locations none -I src src/tandrel -ts translations/tandrel_de.ts
