// The window's texts as the tests expect them, written out here once.
#include "expected_texts.h"

namespace uitest::expected {

QString FieldName(int r, int c, int number) {
    return QStringLiteral("Row %1, column %2: %3").arg(r + 1).arg(c + 1).arg(number);
}

QString FieldDescription(int rowSum, int columnSum) {
    return QStringLiteral("Row sum %1, column sum %2").arg(rowSum).arg(columnSum);
}

QString SumName(int line, int k, int value) {
    return (line == puzzle::kRowLines ? QStringLiteral("Row %1 sum: %2")
                                      : QStringLiteral("Column %1 sum: %2"))
        .arg(k + 1)
        .arg(value);
}

QString MarkWord(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return QStringLiteral("excluded");
        case puzzle::FieldColour::Lime:
            return QStringLiteral("included");
        case puzzle::FieldColour::White:
            break;
    }
    return QStringLiteral("unmarked");
}

QString HelpText(bool excluded) {
    return excluded
               ? QStringLiteral(
                     "TallyGrid help:\n\nClick a number, that you want to exclude from the "
                     "selection; the corresponding field will be highlighted in red (to unselect "
                     "it, click it again). The not selected numbers (white fields) will be used "
                     "to calculate the row and column sums.\n\nWhen you have selected all your "
                     "numbers, push the \"Done\" button to check your solution.")
               : QStringLiteral(
                     "TallyGrid help:\n\nClick a number, that you want to include into the "
                     "selection; the corresponding field will be highlighted in green (to "
                     "unselect it, click it again). The selected numbers (green fields) will be "
                     "used to calculate the row and column sums.\n\nWhen you have selected all "
                     "your numbers, push the \"Done\" button to check your solution.");
}

QString Verdict(bool solved) {
    return solved ? QStringLiteral("You have successfully solved this Tally Grid puzzle!")
                  : QStringLiteral(
                        "Sorry. Your numbers are no valid solution of this Tally Grid puzzle !");
}

QString AboutText(const QString& version) {
    return QStringLiteral(
               "Logic game: Tally Grid.\n"
               "Find the numbers that added per row resp. column equal a given row/column sum.\n\n"
               "Version %1, \u00a9 2026 The Tally Grid developers.\n"
               "See also: Source and copyright.")
        .arg(version);
}

QString LicenceText(const QString& websiteUrl) {
    return QStringLiteral(
               "The puzzle type of this game was found on the \"Puzzle Atelier\" website (%1), "
               "where it goes by the name \"Tally Grid\". Who invented it is not known to us; it "
               "may be the site's authors or an older puzzle tradition. The program itself is "
               "free software under the MIT licence; the puzzle idea may be subject to the "
               "conditions of whoever owns it, so please respect them.")
        .arg(websiteUrl);
}

}  // namespace uitest::expected
