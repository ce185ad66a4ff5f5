// The texts the window must show and tell assistive technology, as the tests state them
// (tests/expected_texts.json, which the end-to-end checks read too), apart from the window's own
// templates: a test that built its expectations from those would pass whatever they said.
#pragma once

#include <QString>

#include "puzzle/puzzle_state.h"

namespace uitest::expected {

// A field's accessible name and description: rows and columns counted from 1, as a person says
// them, and the number shown.
QString FieldName(int r, int c, int number);
QString FieldDescription(int rowSum, int columnSum);

// A sum's accessible name, line puzzle::kRowLines or kColumnLines, k counted from 0.
QString SumName(int line, int k, int value);

// The word for a field's mark.
QString MarkWord(puzzle::FieldColour colour);

// The help memo's text in a highlight mode.
QString HelpText(bool excluded);

// Done's verdict.
QString Verdict(bool solved);

// The About box's and the licence box's texts as shown, lines ending in a line feed; the licence
// names the puzzle website the build was given.
QString AboutText(const QString& version);
QString LicenceText(const QString& websiteUrl);

// What assistive technology hears after a deal of a size in a highlight mode ("excluded" or
// "included"), after a failed check, and after Show marked that many fields.
QString HeardDealt(int size, const QString& mode);
QString HeardNotSolved();
QString HeardRevealed(int marked, const QString& mode);

}  // namespace uitest::expected
