// fuzz/text.cpp: the readers of plain text: encodings, dates, numbers and masks. The first byte chooses a code page.
#include <iterator>

#include "fuzz/support/target.h"
#include "runtime/base64.h"
#include "runtime/errors/packed_text.h"
#include "runtime/numbers/number_mask.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"
#include "runtime/time/date_time.h"
#include "runtime/values/decimal.h"

namespace zo::fuzz {
namespace {

// Decodes the input with one of these code pages and gives the text to the date, number, mask, URL
// and base64 readers; the packed text reader and the base64 encoder take the raw bytes instead.
// Many results are dropped, but a date with its time, a decimal and the base64 bytes must survive
// being written and read back.
constexpr uint32_t kCodePages[] = {65001, 1252, 1200, 1201, 12000, 932, 936, 949, 950, 1255, 1258, 51932, 54936};

void readAsDate(std::u16string_view text) {
    STDateHeure().nDepuisTexteDate(text);
    STDateHeureISO iso, again;
    STDateHeure::nDepuisISO8601(iso, text);
    iso.date.SemaineISO();
    iso.date.nJourJulien();
    // Only a valid date that comes with a time is written out and compared.
    if (!iso.date.bDateValide() || iso.dateSeule) return;
    std::u16string written;
    STDateHeure::nVersISO8601(iso, written);
    STDateHeure::nDepuisISO8601(again, written);
    require(again.date == iso.date, "a date survives its text");
    iso.date.bVersHeureLocale();
}

/// "number|mask".
void readAsNumber(std::u16string_view text) {
    // With no bar, front and back are the same field, so "12" is both number and mask; with
    // several, the middle fields are ignored.
    const auto fields = DecoupeChamps(text, u"|");
    dTexteWVersReel(fields.front());
    if (const auto decimal = nTexteVersDecimal(fields.front())) {
        require(nTexteVersDecimal(DecimalVersTexte(*decimal))->mots == decimal->mots, "a decimal survives its text");
    }
    const CMasqueNumerique mask(fields.back());
    mask.sFormateNombre(fields.front());
    mask.sGetMasqueSaisie();
}

}  // namespace

std::vector<Bytes> seeds() {
    std::vector<Bytes> all;
    for (const char* text : {"2024-06-01T23:30:00.5-01:00", "20240229123045678", "-1234.5|+9 999,99 $;[Red](999%);0",
                             "1536|DiskSize", "1.5D3|Exposant", "150|Bitcoin$", "a%20b+%26%238364%3B", "w6l0w6k="}) {
        // Choice 0 is code page 65001, UTF-8, which reads these plain ASCII texts unchanged.
        all.push_back(withChoice(0, EnOctets(text)));
    }
    return all;
}

void run(Input input) {
    // A first byte of 14 gives 14 % 13 = 1, so code page 1252.
    const uint32_t codePage = kCodePages[takeChoice(input) % std::size(kCodePages)];
    const std::u16string text = sDepuisPageCode(EnTexte(input), codePage);
    sVersPageCode(text, codePage);
    readAsDate(text);
    readAsNumber(text);

    std::u16string decoded;
    nDecodeURL(text, decoded);
    nDecodeTexteCompacte({input, EFormeTexte::UTF8}, decoded);
    DecodeBase64(text);
    require(DecodeBase64(EncodeBase64Lignes(input)) == bytesOf(input), "bytes survive base64");
}

}  // namespace zo::fuzz
