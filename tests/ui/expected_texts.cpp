// The window's texts as the tests expect them, read from tests/expected_texts.json, which the
// end-to-end checks read too.
#include "expected_texts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace uitest::expected {

namespace {

// Being noreturn, it lets the checks below end in a call to it without a return of their own.
[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "expected_texts: %s\n", qPrintable(what));
    std::abort();
}

// The file's texts, read once; a test without them cannot run.
const QJsonObject& Texts() {
    // The lambda runs on the first call only, and the reference returned stays valid until the
    // program ends.
    static const QJsonObject texts = [] {
        QFile file(QStringLiteral(TALLYGRID_EXPECTED_TEXTS));
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A syntax error gives a null document, which is no object either, so one test covers
        // broken JSON and a valid file whose top level is, say, an array.
        if (!document.isObject()) {
            Fail(QStringLiteral("%1 is no JSON object: %2")
                     .arg(file.fileName(), error.errorString()));
        }
        return document.object();
    }();
    return texts;
}

// The text named `key`, each {name} in it replaced by its value.
QString Text(const char* key, std::initializer_list<std::pair<const char*, QString>> values = {}) {
    // A missing key gives an undefined value, so isString() turns down both an absent text and one
    // that is a number or an object.
    const QJsonValue found = Texts().value(QLatin1String(key));
    if (!found.isString()) {
        Fail(QStringLiteral("no text \"%1\"").arg(QLatin1String(key)));
    }
    QString text = found.toString();
    for (const auto& [name, value] : values) {
        // The name "row" with value "3" turns each "{row}" into "3". Pairs are applied one after
        // another, so a value that contained a later pair's placeholder would have it replaced
        // too. A placeholder without a pair stays in the text.
        text.replace(QStringLiteral("{%1}").arg(QLatin1String(name)), value);
    }
    return text;
}

}  // namespace

// Takes r and c counted from 0: FieldName(0, 2, 7) fills in row 1, column 3 and number 7, which is
// passed on unchanged.
QString FieldName(int r, int c, int number) {
    return Text("field_name", {{"row", QString::number(r + 1)},
                               {"column", QString::number(c + 1)},
                               {"number", QString::number(number)}});
}

QString FieldDescription(int rowSum, int columnSum) {
    return Text("field_description",
                {{"row_sum", QString::number(rowSum)}, {"column_sum", QString::number(columnSum)}});
}

QString SumName(int line, int k, int value) {
    // Every line other than kRowLines gets the column text.
    return Text(line == puzzle::kRowLines ? "row_sum_name" : "column_sum_name",
                {{"line", QString::number(k + 1)}, {"value", QString::number(value)}});
}

QString MarkWord(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return Text("mark_excluded");
        case puzzle::FieldColour::Lime:
            return Text("mark_included");
        case puzzle::FieldColour::White:
            break;
    }
    // White leaves the switch by its break and ends here, so an unmarked field has a word of its
    // own too.
    return Text("mark_unmarked");
}

QString HelpText(bool excluded) {
    return Text(excluded ? "help_excluded" : "help_included");
}

QString Verdict(bool solved) {
    return Text(solved ? "verdict_solved" : "verdict_unsolved");
}

QString AboutText(const QString& version) {
    return Text("about", {{"version", version}});
}

QString LicenceText(const QString& websiteUrl) {
    return Text("licence", {{"website", websiteUrl}});
}

QString HeardDealt(int size, const QString& mode) {
    return Text("heard_dealt", {{"size", QString::number(size)}, {"mode", mode}});
}

QString HeardNotSolved() {
    return Text("heard_not_solved");
}

QString HeardRevealed(int marked, const QString& mode) {
    return Text("heard_revealed", {{"marked", QString::number(marked)}, {"mode", mode}});
}

}  // namespace uitest::expected
