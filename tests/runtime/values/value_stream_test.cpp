// tests/runtime/values/value_stream_test.cpp: both stored forms of a VM value.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <stdexcept>

#include "abi/host_allocator.h"

#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"

namespace zo {
namespace {

using namespace std::string_view_literals;
using enum ETypeVM;
using Bytes = std::vector<uint8_t>;

// The octets are copied into a vector of their own, since the stream ends with this function.
Bytes stored(const CValeurVM& value) {
    CFluxMemoire stream;
    value.EcritDansFlux(stream);
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

/// Nothing unless the record is read, and to its very end.
std::optional<CValeurVM> loaded(const Bytes& bytes) {
    CFluxMemoire stream(bytes);
    // The -1 is a marker: a refused read must leave it in place, so a half-loaded value would show
    // up in the check below.
    CValeurVM value = CValeurVM::Entier(-1);
    // A record that is read but leaves bytes behind also gives nothing. The two checks that follow
    // concern only a read that failed.
    if (value.LitDepuisFlux(stream)) return stream.nReste() == 0 ? std::optional(std::move(value)) : std::nullopt;
    EXPECT_EQ(value.nEnEntier(), -1);
    EXPECT_FALSE(stream.bOk());
    return std::nullopt;
}

// The current form, low byte first: the word 0x8001, a 32-bit size of all that follows it, a
// 16-bit header length of 4 that counts itself and the type word, the type word, then the payload.
// For the integer 7 the size is 2 + 2 + 4 = 8. The text "a" also takes 8, as its two-byte
// terminator is stored, while the date takes 4 + 8 = 12 with one byte a character and no
// terminator.
TEST(StoredValue, HasExactBytes) {
    EXPECT_EQ(stored(CValeurVM::Entier(7)), (Bytes{1, 0x80, 8, 0, 0, 0, 4, 0, 8, 0, 7, 0, 0, 0}));
    EXPECT_EQ(stored(CValeurVM::Texte(u"a")), (Bytes{1, 0x80, 8, 0, 0, 0, 4, 0, 16, 0, 'a', 0, 0, 0}));
    EXPECT_EQ(stored(CValeurVM::Absente()), (Bytes{1, 0x80, 4, 0, 0, 0, 4, 0, 0, 1}));
    EXPECT_EQ(stored(CValeurVM::Texte(u"20240229", Date)),
              (Bytes{1, 0x80, 12, 0, 0, 0, 4, 0, 24, 0, '2', '0', '2', '4', '0', '2', '2', '9'}));
}

TEST(StoredValue, EveryCodeComesBackAndNoPartOfItsRecordDoes) {
    // Bytes of payload for the codes that have one when given the filling below: code 16 stores 32
    // bytes and a wide terminator, 34 in all, and code 18 stores 32 and one. A code that is not
    // listed writes its header alone.
    const std::map<int, size_t> payloadSizes = {
        {1, 4},  {2, 1},  {3, 2},   {4, 4},   {5, 8},  {6, 1},    {7, 2},   {8, 4},   {9, 8},    {10, 10},
        {11, 4}, {12, 8}, {13, 18}, {14, 8},  {15, 8}, {16, 34},  {17, 1},  {18, 33}, {19, 33},  {24, 8},
        {25, 9}, {26, 8}, {27, 8},  {28, 32}, {81, 2}, {110, 34}, {128, 8}, {129, 9}, {154, 16}, {155, 32}};
    // Two bytes of marker, four of size, two of header length and two of type word.
    constexpr size_t kHeader = 10;
    const auto data = EnOctets(u"1234567890123456"sv);
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        CValeurVM value(TypeDuMot(code));
        // Both fillings are 32 bytes long: sixteen wide digits, or thirty-two narrow ones for the
        // types that have an 8-bit view.
        const auto filling = value.VueTexteA() ? EnOctets("12345678901234567890123456789012"sv) : data;
        value.Comportement().vnSetDonnees(value.Charge(), filling.first(code == 154 ? 16 : 32));
        // The decimal takes its content from a converted text instead of the raw digits, with a
        // sign and a long fraction to carry through the record.
        if (code == 13) (value = CValeurVM::Texte(u"-1.000000000000000000001")).nConvertit(Numerique);
        value.SetDrapeaux(kDrapeauxValeur);

        Bytes bytes = stored(value);
        const bool isStored = payloadSizes.contains(code);
        EXPECT_EQ(bytes.size() - kHeader, isStored ? payloadSizes.at(code) : 0);
        const auto back = loaded(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->nMotType(), value.nMotType());
        // A type without a stored payload must come back as a newly made value of that type,
        // whatever it held when it was written.
        const CValeurVM fresh(value.Type());
        EXPECT_EQ(EnTexte(back->Octets()), EnTexte((isStored ? value : fresh).Octets()));
        // Takes one byte off the end at a time, so that every proper prefix of the record, down to
        // no bytes at all, is tried and refused.
        for (; !bytes.empty(); bytes.pop_back()) EXPECT_FALSE(loaded({bytes.begin(), bytes.end() - 1}));
    }
}

TEST(StoredValue, SkipsWhatNewerWritersAddAndRefusesImpossibleSizes) {
    // The size 9 covers a header of 6, one byte of payload and two bytes more. The reader must
    // skip the header's two extra bytes, take 42 for code 2, then pass over the last two, as
    // loaded() wants the stream at its end.
    EXPECT_EQ(loaded({1, 0x80, 9, 0, 0, 0, 6, 0, 2, 0, 0xEE, 0xEE, 42, 0xEE, 0xEE}).value().nEnEntier(), 42);
    EXPECT_FALSE(loaded({1, 0x80, 4, 0, 0, 0, 9, 0, 16, 0})) << "header longer than the record";
    EXPECT_FALSE(loaded({1, 0x80, 4, 0, 0, 0, 0, 0, 8, 0})) << "header shorter than its fields";
    // A size of 6 less the header's 4 leaves two bytes, where code 8 needs four.
    EXPECT_FALSE(loaded({1, 0x80, 6, 0, 0, 0, 4, 0, 8, 0, 1, 2})) << "half an integer";
    // The size claims 4294967295 bytes and only four follow. The older form is more lenient for
    // the same code 28: the table below has a row where it takes what is there.
    EXPECT_FALSE(loaded({1, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 28, 0}));
}

// The older form has no marker and no header length: a type word, a 32-bit size of the payload
// alone, then the payload. In the first row the word is 0x0408 and the payload 7, 1, 0, 0 gives 7
// + 256 = 263. A wide text of five bytes, an odd size, still reads as "ab".
TEST(StoredValue, TheOlderFormLoads) {
    const struct {
        Bytes bytes;
        uint16_t typeWord;
        const char16_t* text;
    } cases[] = {
        {{8, 4, 4, 0, 0, 0, 7, 1, 0, 0}, 0x408, u"263"},
        {{0, 1, 0, 0, 0, 0}, 0x100, u""},
        {{19, 0, 3, 0, 0, 0, 'a', 0xE9, 0}, 19, u"aé"},
        {{18, 0, 3, 0, 0, 0, 'a', 'b', 0}, 18, u"ab"},
        {{16, 0, 4, 0, 0, 0, 'a', 0, 0, 0}, 16, u"a"},
        {{16, 0, 5, 0, 0, 0, 'a', 0, 'b', 0, 0}, 16, u"ab"},
        {{110, 0, 4, 0, 0, 0, 'a', 0, 0, 0}, 110, u"a"},
        // The wide texts keep every upper bit of their type word; the others only the two flags.
        {{16, 0x22, 4, 0, 0, 0, 'a', 0, 0, 0}, 0x2210, u"a"},
        {{110, 0xA6, 0, 0, 0, 0}, 0xA66E, u""},
        {{19, 0x06, 2, 0, 0, 0, 'a', 0}, 0x0413, u"a"},
        {{24, 0, 4, 0, 0, 0, '2', '0', '2', '4'}, 24, u"2024"},
        {{28, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, 28, u"x"},
        // Stored bytes never become a pointer, nor a block that points into the stream.
        {{111, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 111, u""},
        {{29, 0, 1, 0, 0, 0, 'x'}, 29, u""},
    };
    for (const auto& c : cases) {
        // loaded() also checks that the whole payload was consumed, even for the types that keep
        // none of it.
        const auto value = loaded(c.bytes);
        ASSERT_TRUE(value) << c.typeWord;
        EXPECT_EQ(value->nMotType(), c.typeWord);
        EXPECT_EQ(value->sEnChaine().Vue(), c.text);
    }
}

// As a signed byte 0xE9 is -23, which widens to 0xFFE9; likewise 0x80 becomes 0xFF80. Plain digits
// are below 0x80 and keep their value.
TEST(StoredValue, InlineWideTextsWidenEachStoredByteWithItsSign) {
    // One byte a character, as peers write them: a byte above 0x7F comes back as the character that its sign gives.
    const struct {
        uint8_t code;
        Bytes payload;
        std::u16string text;
    } cases[] = {
        {24, {'2', 0xE9, '2', '4', '0', '2', '2', '9'}, u"2\uFFE9240229"},
        {25, {'1', '2', 0x80, '0', '0', '0', '0', '0', '0'}, u"12\uFF80000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The payload's length plus the four header bytes gives 12 for the date and 13 for the
        // time, so the size fits in its lowest byte.
        Bytes record = {1, 0x80, static_cast<uint8_t>(4 + c.payload.size()), 0, 0, 0, 4, 0, c.code, 0};
        record.insert(record.end(), c.payload.begin(), c.payload.end());
        const auto value = loaded(record);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->VueTexte(), c.text);
    }
}

// Both forms share the payload of a decimal: the 18 bytes behind the current ten-byte header are
// put unchanged behind the older six-byte one.
TEST(StoredValue, AnOlderNumberIsReadFromItsStoredBytes) {
    CValeurVM number = CValeurVM::Texte(u"-12.5");
    ASSERT_EQ(number.nConvertit(Numerique), resultat_valeur::kOk);
    const Bytes current = stored(number);
    Bytes older = {13, 0, static_cast<uint8_t>(current.size() - 10), 0, 0, 0};
    older.insert(older.end(), current.begin() + 10, current.end());
    const auto value = loaded(older);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->sEnChaine().Vue(), number.sEnChaine().Vue());
}

// The upper byte 0x7D holds the two flags, 0x0500 together, and other bits besides. Writing puts
// all of it in the record, and reading that record in the current form cuts it to 0x05.
TEST(StoredValue, AnOlderWideTextKeepsItsTypeWordWhenWrittenBack) {
    for (const uint8_t code : {uint8_t{16}, uint8_t{110}}) {
        SCOPED_TRACE(code);
        const auto value = loaded({code, 0x7D, 4, 0, 0, 0, 'a', 0, 0, 0});
        ASSERT_TRUE(value);
        EXPECT_EQ(stored(*value), (Bytes{1, 0x80, 8, 0, 0, 0, 4, 0, code, 0x7D, 'a', 0, 0, 0}));
        // The current form keeps only the two flags.
        EXPECT_EQ(loaded(stored(*value)).value().nMotType(), code | kDrapeauxValeur);
    }
}

/// A host buffer that claims `size` bytes over address space that is reserved and never touched past its header: a
/// record's size can be told without the memory behind it. Its own reference keeps the block from the host's heap.
class ReservedBuffer {
public:
    explicit ReservedBuffer(uint32_t size)
        : length_(sizeof(STEnteteChaine) + size + 2),
          address_(mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {
        // The header is written only when the mapping succeeded. The test asks reserved() before
        // it makes a value, as value() does not check.
        if (reserved()) *header() = {.drapeaux = 0, .references = 1, .capacite = size, .longueur = size};
    }
    ~ReservedBuffer() {
        if (reserved()) munmap(address_, length_);
    }
    // A copy would unmap the same addresses a second time.
    ReservedBuffer(const ReservedBuffer&) = delete;
    ReservedBuffer& operator=(const ReservedBuffer&) = delete;

    bool reserved() const { return address_ != MAP_FAILED; }

    /// A buffer value that shares the block.
    CValeurVM value() const {
        // The reference added here is the one that the adopting value gives back when it ends, so
        // the count returns to 1 and does not reach zero. The value must end before this object,
        // whose destructor unmaps the block.
        ++header()->references;
        STChargeValeur charge;
        charge.Ecrit(reinterpret_cast<const uint8_t*>(header() + 1));
        return CValeurVM::Adopte(Buffer, charge);
    }

private:
    STEnteteChaine* header() const { return static_cast<STEnteteChaine*>(address_); }

    // Declared before address_ because members are initialised in this order and the mapping needs
    // the length.
    size_t length_;
    void* address_;
};

// The payload is 0xFFFFFFFC bytes, and with the header's four the size would be 0x100000000. One
// byte less would still fit.
TEST(StoredValue, ARecordThatItsSizeCannotHoldIsRefusedBeforeItsPayloadIsWritten) {
    // The size counts the record's header of four bytes with the payload: one byte more than 32 bits hold.
    const ReservedBuffer bytes(UINT32_MAX - 3);
    ASSERT_TRUE(bytes.reserved());
    CFluxMemoire stream;
    stream.EcritEntier(7);
    EXPECT_THROW(bytes.value().EcritDansFlux(stream), std::length_error);
    // The small count after the throw proves that the write stopped before the payload of nearly 4
    // GiB was touched.
    EXPECT_EQ(stream.nGetTaille(), 14u) << "the payload was written";
}

}  // namespace
}  // namespace zo
