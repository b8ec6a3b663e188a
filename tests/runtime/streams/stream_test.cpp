// tests/runtime/streams/stream_test.cpp: the streams over files, memory and delivered files.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <type_traits>

#include "platform/last_error.h"
#include "runtime/streams/file_facade.h"
#include "runtime/streams/provider_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/support/failing_stream.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/handed_file.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

using namespace std::literals;
using enum EDisposition;
using testing::ElementsAre;
using testing::HasSubstr;

// A view, not a copy: it is valid as long as the text is. A literal comes without its closing NUL,
// so bytes("ab") is 2 bytes.
std::span<const uint8_t> bytes(std::string_view text) {
    return EnOctets(text);
}

// Tests compare this whole list, so a message left over from an earlier failure shows up as well
// as a missing one.
const std::vector<EMessage>& messagesOf(const IXStream& stream) {
    return stream.GetErreur().Champs().messages;
}

// Members are destroyed in reverse order, so the stream closes its file before the folder goes.
// The accent in the file name makes each open convert a name that is not plain ASCII.
class FileStream : public testing::Test {
protected:
    // Asks for both accesses and shares everything, so that a second stream can open the same path
    // while the first is open.
    bool open(IXStream& stream, EDisposition disposition = OuvreToujours, bool* created = nullptr) {
        return stream.bOuvre(path.u16string(), EAcces::LectureEcriture, EPartage::Tout, disposition, 0, created);
    }

    test::TemporaryFolder folder;
    std::filesystem::path path = folder / "données";
    CXStreamFichier file;
};

TEST_F(FileStream, OpensByDisposition) {
    // A success can carry a last error: opening a file that was already there with OuvreToujours
    // gives 183, and the caller learns from it, or from created, that nothing was made.
    // CreeToujours reports a creation even over an existing file, whose 4 bytes are gone.
    const struct {
        EDisposition disposition;
        bool exists;
        int64_t size;  // -1 when it fails
        bool created;
        uint32_t lastError;
        std::vector<EMessage> messages;
    } cases[] = {
        {OuvreToujours, false, 0, true, 0, {}},
        {OuvreToujours, true, 4, false, 183, {}},
        {CreeToujours, true, 0, true, 0, {}},
        {TronqueExistant, true, 0, false, 0, {}},
        {OuvreExistant, false, -1, false, 2, {EMessage::FichierNonOuvert}},
        {CreeNouveau, true, -1, false, 80, {}},
        {EDisposition{9}, true, -1, false, 87, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        std::filesystem::remove(path);
        if (c.exists) test::writeFile(path, "abcd");
        // Starts as the opposite of what is expected, so that a call that leaves it unset fails
        // the test, also when the open itself fails.
        bool created = !c.created;
        const bool opened = open(file, c.disposition, &created);
        // Read straight after the open, before another call can replace it.
        EXPECT_EQ(nDerniereErreur(), c.lastError);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(file.GetErreur().bEnErreur(), !opened);
        EXPECT_EQ(messagesOf(file), c.messages);
        EXPECT_EQ(opened ? file.nGetTaille() : -1, c.size);
    }
    // In a folder that is not there, each disposition that names a message names its own.
    const struct {
        EDisposition disposition;
        std::vector<EMessage> messages;
    } failures[] = {
        {OuvreToujours, {EMessage::FichierNonOuvertNiCree}},
        {CreeToujours, {EMessage::FichierNonCree}},
        {OuvreExistant, {EMessage::FichierNonOuvert}},
        {CreeNouveau, {}},
        {TronqueExistant, {}},
    };
    // The folder does not exist, so even the dispositions that create a file fail, with the same
    // system error but different messages.
    path = folder / "missing" / "données";
    for (const auto& c : failures) {
        SCOPED_TRACE(&c - failures);
        EXPECT_FALSE(open(file, c.disposition));
        EXPECT_EQ(file.GetErreur().nGetErreurSysteme(), kErreurCheminIntrouvable);
        EXPECT_EQ(messagesOf(file), c.messages);
    }
}

TEST_F(FileStream, AShortExactReadExplainsItself) {
    test::writeFile(path, "abcd");
    ASSERT_TRUE(open(file));
    file.bSetNomAffiche(u"the report");
    uint8_t buffer[10];
    // Without a count the read is exact: 4 bytes of 10 make it fail. No system call failed, so the
    // system error stays 0 and the message alone tells what happened.
    EXPECT_FALSE(file.bLit(buffer));

    const CXError& error = file.GetErreur();
    EXPECT_THAT(messagesOf(file), ElementsAre(EMessage{28003}));
    EXPECT_EQ(error.nGetErreurSysteme(), 0u);
    EXPECT_THAT(sVersUTF8(error.sGetMessage()), HasSubstr("the report"));
    EXPECT_TRUE(std::get<CChaineW>(*error.pGetParametre(kParametreNomFichier)).bEgal(u"the report"));
    // The debug text keeps the figures of the failed read: exact, 10 wanted, 4 read, from offset
    // 0. The single dots in the pattern match whichever character stands there.
    EXPECT_THAT(sVersUTF8(error.sGetTexteDebug()),
                testing::MatchesRegex("##.IXStream.-Handle=<.+>##\r\n##.IXStream.-bExact=<1>##\r\n"
                                      "##.IXStream.-A lire=<10>, lu=<4>##\r\n##.IXStream.-Offset=<0>##"));

    size_t read = 0;
    // With a count the same shortage is a success, and that success clears the error that was
    // there.
    EXPECT_TRUE(file.bLitA(0, buffer, &read));
    EXPECT_EQ(read, 4u);
    EXPECT_FALSE(error.bEnErreur());

    // An offset beyond what a position holds is a seek that fails, and says so.
    for (const bool writes : {false, true}) {
        // UINT64_MAX does not fit a signed position. Taken as -1 it could land anywhere, so both
        // calls fail before moving: the position stays at 4 and no byte is written.
        EXPECT_FALSE(writes ? file.bEcritA(UINT64_MAX, bytes("x")) : file.bLitA(UINT64_MAX, buffer, &read)) << writes;
        EXPECT_THAT(messagesOf(file), ElementsAre(EMessage{28005})) << writes;
        EXPECT_EQ(file.nGetPosition(), 4) << writes;
    }
    EXPECT_EQ(test::readFile(path), "abcd");
}

TEST_F(FileStream, OpeningAnotherFileForgetsTheFormerName) {
    test::writeFile(path, "abcd");
    const auto other = folder / "other";
    test::writeFile(other, "ab");
    CXStreamFichierTampon buffered;
    // The buffered stream has to forget the name as well, hence the same run for both.
    for (IXStream* stream : {static_cast<IXStream*>(&file), static_cast<IXStream*>(&buffered)}) {
        ASSERT_TRUE(open(*stream) && stream->bSetNomAffiche(u"the report"));
        ASSERT_TRUE(stream->bOuvre(other.u16string(), EAcces::Lecture, EPartage::Tout, OuvreExistant, 0));
        uint8_t buffer[10];
        // A 10-byte exact read of a 2-byte file is just a way to get a message that names the
        // file.
        EXPECT_FALSE(stream->bLit(buffer));
        const std::string message = sVersUTF8(stream->GetErreur().sGetMessage());
        EXPECT_THAT(message, HasSubstr("other"));
        EXPECT_THAT(message, testing::Not(HasSubstr("the report")));
        stream->Ferme();
    }
}

// Runs one sequence of edits through a file, a buffered file, an owned block and a memory stream,
// expecting the same bytes and positions from each. The 4-byte buffer is smaller than most of the
// content, so buffered writes get flushed midway.
TEST_F(FileStream, EveryWritableStreamEditsAlike) {
    CXStreamFichierTampon buffered(4);
    CFluxAdaptateur block;
    CFluxMemoire memory;
    CFluxAdaptateurMemoire overMemory(memory);
    for (IXStream* stream : std::initializer_list<IXStream*>{&file, &buffered, &block, &overMemory}) {
        ASSERT_TRUE(open(*stream, CreeToujours));
        EXPECT_FALSE(stream->bPrealloue(0));
        // The 3 reserved bytes are zeros and the writing goes on behind them: 3 + 2 + 2000 = 2005
        // bytes. A formatted text is stored without a closing NUL.
        EXPECT_TRUE(stream->bPrealloue(3) && stream->bEcrit(bytes("de")) && stream->bEcritFormate("%2000d", {7}));
        // A write at an offset leaves the position behind what it wrote, 1 + 1 = 2, not where it
        // was before.
        EXPECT_TRUE(stream->bEcritA(1, bytes("b")));
        EXPECT_EQ(stream->nGetTaille(), 2005);
        EXPECT_EQ(stream->nGetPosition(), 2);

        // The end moves back 2000 bytes, from 2005 to 5, then one zero is added. The UTF-16 format
        // writes its character as two bytes, E9 00, which brings the size to 8.
        EXPECT_TRUE(stream->bSetFin(-2000, true) && stream->bEtend(1) && stream->bEcritFormate(u"%s", {u"é"}));
        CXBuffer buffer;
        EXPECT_EQ(EnTexte(stream->LitPlage(0, 8, buffer)), "\0b\0de\0\xE9\0"sv);
        // From byte 1 there are 7 bytes left, not 8. A range is given whole or not at all, so the
        // result is empty.
        EXPECT_TRUE(stream->LitPlage(1, 8, buffer).empty());
        EXPECT_EQ(stream->nGetPosition(), 8);
        // A range read elsewhere returns to where the stream stood.
        EXPECT_TRUE(stream->bPositionne(5));
        EXPECT_EQ(EnTexte(stream->LitPlage(1, 2, buffer)), "b\0"sv);
        EXPECT_EQ(stream->nGetPosition(), 5);
        EXPECT_TRUE(stream->Ferme());
        EXPECT_FALSE(stream->bEcrit(bytes("x")));
    }
    // Closing the adaptor leaves the bytes in the memory stream beneath it.
    EXPECT_EQ(memory.nGetTaille(), 8u);
}

// Opened for writing alone, so the range read fails after the stream may already have moved to 1.
// It must still come back to 3, or the next write would land in the wrong place.
TEST_F(FileStream, ARangeThatCannotBeReadLeavesThePosition) {
    ASSERT_TRUE(file.bOuvre(path.u16string(), EAcces::Ecriture, EPartage::Tout, CreeToujours) &&
                file.bEcrit(bytes("abcd")) && file.bPositionne(3));
    CXBuffer buffer;
    EXPECT_TRUE(file.LitPlage(1, 2, buffer).empty());
    EXPECT_THAT(messagesOf(file), ElementsAre(EMessage{28003}));
    EXPECT_EQ(file.nGetPosition(), 3);
}

// With 3 bytes stored, INT64_MAX more overflows the signed sum. The two larger counts turn
// negative when taken as signed, and UINT64_MAX, read as -1, would shorten the stream. Each is
// refused with the size still 3.
TEST_F(FileStream, AnExtensionBeyondWhatAPositionHoldsLeavesTheStreamAsItWas) {
    CXStreamFichierTampon buffered(4);
    CFluxAdaptateur block;
    CFluxMemoire memory;
    CFluxAdaptateurMemoire overMemory(memory);
    for (IXStream* stream : std::initializer_list<IXStream*>{&file, &buffered, &block, &overMemory}) {
        ASSERT_TRUE(open(*stream, CreeToujours) && stream->bEcrit(bytes("abc")));
        for (const uint64_t n : {uint64_t{INT64_MAX}, uint64_t{INT64_MAX} + 1, UINT64_MAX}) {
            EXPECT_FALSE(stream->bEtend(n)) << n;
            EXPECT_EQ(stream->nGetTaille(), 3) << n;
        }
        // Counted from the end, this is 3 + INT64_MAX, the same overflow by another way.
        EXPECT_FALSE(stream->bSetFin(INT64_MAX, true));
        EXPECT_EQ(stream->nGetTaille(), 3);
        EXPECT_TRUE(stream->Ferme());
    }
}

// Follows an 8-byte buffer by looking at the file after each write. What is on disk must at each
// moment be a prefix of what was written, in order.
TEST_F(FileStream, ABufferedWriteWaitsAndKeepsItsOrder) {
    {
        CXStreamFichierTampon buffered(8);
        ASSERT_TRUE(open(buffered) && buffered.bEcrit(bytes("ab")));
        EXPECT_EQ(test::readFile(path), "");
        // Ten bytes do not fit in the buffer, so they go straight to the file, but behind the
        // waiting "ab". The "z" then starts waiting in an empty buffer.
        EXPECT_TRUE(buffered.bEcrit(bytes("0123456789")) && buffered.bEcrit(bytes("z")));
        EXPECT_EQ(test::readFile(path), "ab0123456789");
        // What fills the buffer to the brim waits; what would overflow it sends the buffer out, and waits in its turn.
        EXPECT_TRUE(buffered.bEcrit(bytes("1234567")));
        EXPECT_EQ(test::readFile(path), "ab0123456789");
        EXPECT_TRUE(buffered.bEcrit(bytes("xy")));
        EXPECT_EQ(test::readFile(path), "ab0123456789z1234567");
    }
    // The last two bytes were still waiting when the stream was destroyed, which wrote them.
    EXPECT_EQ(test::readFile(path), "ab0123456789z1234567xy");
}

// Anything that could notice the bytes that wait sends them out first: a read would see what they replace, a seek
// would move them, and the file opened next would receive them.
TEST_F(FileStream, ABufferedWriteGoesOutBeforeAnythingThatCouldNoticeIt) {
    const auto other = folder / "other";
    const struct {
        const char* after;
        std::function<void(CXStreamFichierTampon&)> then;
        std::string content;
    } cases[] = {
        {"a read",
         [](CXStreamFichierTampon& s) {
             // The read must start behind "ab", at byte 2. If the bytes were still waiting, the
             // file would still stand at 0 and give "12".
             uint8_t next[2];
             ASSERT_TRUE(s.bLit(next));
             EXPECT_EQ(EnTexte(next), "34");
         },
         "ab3456"},
        {"a seek", [](CXStreamFichierTampon& s) { EXPECT_TRUE(s.bPositionne(0) && s.bEcrit(bytes("X"))); }, "Xb3456"},
        {"its position", [](CXStreamFichierTampon& s) { EXPECT_EQ(s.nGetPosition(), 2); }, "ab3456"},
        {"a flush",
         [&](CXStreamFichierTampon& s) { EXPECT_TRUE(s.bVideTampons() && test::readFile(path) == "ab3456"); },
         "ab3456"},
        {"opening another file",
         [&](CXStreamFichierTampon& s) {
             // The waiting bytes belong to the first file, so they have to leave before the handle
             // changes.
             EXPECT_TRUE(s.bOuvre(other.u16string(), EAcces::LectureEcriture, EPartage::Tout, CreeToujours));
         },
         "ab3456"},
    };
    for (const auto& c : cases) {
        test::writeFile(path, "123456");
        {
            CXStreamFichierTampon buffered(8);
            ASSERT_TRUE(open(buffered, OuvreExistant) && buffered.bEcrit(bytes("ab")));
            c.then(buffered);
        }
        EXPECT_EQ(test::readFile(path), c.content) << c.after;
        // Only the last case creates this file. It must be empty even after the stream is
        // destroyed, which would write out bytes carried over to it.
        EXPECT_TRUE(!std::filesystem::exists(other) || test::readFile(other).empty()) << c.after;
    }
}

// What went out before the file refused more does not wait any longer: written again, it would be there twice.
TEST_F(FileStream, ABufferedWriteStoppedPartWayKeepsWhatIsLeft) {
    CXStreamFichierTampon buffered(8);
    ASSERT_TRUE(open(buffered, CreeToujours) && buffered.bEcrit(bytes("abcdef")));
    {
        // The file may grow to 4 bytes, so the flush writes "abcd" and then fails with "ef" still
        // waiting.
        const test::FileSizeLimit limit(4);
        EXPECT_FALSE(buffered.bVideTampons());
    }
    EXPECT_EQ(test::readFile(path), "abcd");
    // With the limit lifted, closing sends the last two bytes. Sending the whole buffer again
    // would give "abcdabcdef".
    EXPECT_TRUE(buffered.Ferme());
    EXPECT_EQ(test::readFile(path), "abcdef");
}

// /dev/full can be opened but refuses each write for lack of space. The buffered write succeeds
// because it merely waits, so closing is where the loss first shows. The facade stays open after
// that failure, and its error can still be asked for.
TEST_F(FileStream, ClosingReportsBytesThatCouldNotBeWritten) {
    CFacadeFichier facade(Cree<CXStreamFichierTampon>());
    ASSERT_TRUE(facade.bOuvre(u"/dev/full", EAcces::Ecriture, EPartage::Tout, OuvreExistant));
    EXPECT_TRUE(facade->bEcrit(bytes("lost")));
    EXPECT_FALSE(facade.Ferme());
    EXPECT_TRUE(facade.bEstOuvert());
    EXPECT_EQ(facade.pclGetErreur()->nGetErreurSysteme(), kErreurDisquePlein);
    EXPECT_THAT(facade.pclGetErreur()->Champs().messages, ElementsAre(EMessage{28008}));
}

TEST_F(FileStream, CopiesExactlyOrFails) {
    // 150004 bytes in all, too long to pass for a small copy, with distinct ends so that a lost or
    // doubled byte at either side is seen.
    const std::string content = "ab" + std::string(150000, 'x') + "yz";
    test::writeFile(path, content);
    ASSERT_TRUE(open(file));

    CFluxAdaptateur copy;
    // A length of -1 means up to the end of the file. The "a" already written plus everything from
    // offset 1 gives the content again.
    EXPECT_TRUE(copy.bCree() && copy.bEcrit(bytes("a")) && copy.bAjoutePlageFichier(path.u16string(), 1, -1));
    EXPECT_TRUE(EnTexte(copy.GetOctets()) == content);
    // An append that fails part way takes back what it had added, and says why.
    CXStreamFichier other;
    ASSERT_TRUE(other.bOuvre((folder / "other").u16string(), EAcces::LectureEcriture, EPartage::Tout, CreeToujours) &&
                other.bEcrit(bytes("a")));
    for (IXStream* into : std::initializer_list<IXStream*>{&copy, &other}) {
        const int64_t size = into->nGetTaille();
        // From offset 1 there are 150003 bytes, one fewer than asked. The shortage shows only at
        // the end, so what was added must be removed and the size come back to what it was.
        EXPECT_FALSE(into->bAjoutePlageFichier(path.u16string(), 1, std::ssize(content)));
        EXPECT_THAT(messagesOf(*into), ElementsAre(EMessage{28003}));
        EXPECT_EQ(into->nGetTaille(), size);
    }
    EXPECT_TRUE(EnTexte(copy.GetOctets()) == content);

    EXPECT_TRUE(file.bSauvePlage((folder / "part").u16string(), 1, 2));
    // This failed save must leave the "bx" of the save before it in place.
    EXPECT_FALSE(file.bSauvePlage((folder / "part").u16string(), 1, std::ssize(content)));
    EXPECT_EQ(test::readFile(folder / "part"), "bx");

    test::FailingStream full;
    // Takes 100000 bytes and then fails. The copy is called on the source, so the target's disk
    // error has to be found in the source's own error.
    full.writable = 100000;
    EXPECT_FALSE(file.bPositionne(0) && file.bCopieVers(full));
    EXPECT_EQ(file.GetErreur().nGetErreurSysteme(), kErreurDisquePlein);
}

TEST_F(FileStream, LocksBindOtherStreams) {
    CXStreamFichier other;
    // Bytes 10 to 14 are locked. Byte 15 is the first one free and 14 the last one taken, which
    // checks both sides of the end.
    ASSERT_TRUE(open(file) && open(other) && file.bVerrouillePlage(10, 5));
    EXPECT_TRUE(other.bVerrouillePlage(15, 1));
    EXPECT_FALSE(other.bVerrouillePlage(14, 1));
    EXPECT_EQ(other.GetErreur().nGetErreurSysteme(), kErreurPlageVerrouillee);
    EXPECT_THAT(messagesOf(other), ElementsAre(EMessage{28145}));
    EXPECT_TRUE(file.bDeverrouillePlage(10, 5) && other.bVerrouillePlage(14, 1));

    // Two readers can hold the file at once; the writer below has to wait for the other one.
    ASSERT_TRUE(file.bVerrouilleFichier(true, false) && other.bVerrouilleFichier(true, false));
    std::atomic<bool> readerLeft = false;
    {
        // The writer reads the flag after its lock has been granted. If the lock came while the
        // reader still held the file, the flag would be false and the test would fail.
        const std::jthread writer([&] { EXPECT_TRUE(other.bVerrouilleFichier(true, true) && readerLeft); });
        // Must be set before the unlock, or the writer could get through in between and find it
        // false. The thread is joined as the scope ends, so the lock is held when the checks below
        // run.
        readerLeft = true;
        file.bVerrouilleFichier(false, false);
    }
    // A writer holds two bytes, a reader one: the second byte tells a writer from readers.
    EXPECT_FALSE(file.bVerrouillePlage(1, 1));
    EXPECT_TRUE(other.bVerrouilleFichier(false, true) && file.bVerrouillePlage(1, 1));
}

TEST_F(FileStream, ALockOfAnyLengthRunsOnFromItsStart) {
    CXStreamFichier other;
    // 1000 + UINT64_MAX overflows. The range must run on to the end of what can be locked, not
    // wrap around to a short one or to one before its start.
    ASSERT_TRUE(open(file) && open(other) && file.bVerrouillePlage(1000, UINT64_MAX));
    EXPECT_TRUE(other.bVerrouillePlage(999, 1)) << "a byte before the range";
    EXPECT_FALSE(other.bVerrouillePlage(1u << 30, 1)) << "a byte far into it";
    // The unlock, given the same length, has to cut it down in the same way, or part of the range
    // would stay locked.
    EXPECT_TRUE(file.bDeverrouillePlage(1000, UINT64_MAX) && other.bVerrouillePlage(1u << 30, 1));
}

TEST(BufferedFileStream, UnlocksAFileEvenWhenWhatWaitsCannotBeWritten) {
    CXStreamFichierTampon full;
    CXStreamFichier other;
    ASSERT_TRUE(full.bOuvre(u"/dev/full", EAcces::Ecriture, EPartage::Tout, OuvreExistant) &&
                other.bOuvre(u"/dev/full", EAcces::Ecriture, EPartage::Tout, OuvreExistant));
    ASSERT_TRUE(full.bVerrouilleFichier(true, true) && full.bEcrit(bytes("waits")));
    // Waiting bytes must go out while the lock still protects them, so unlocking flushes first.
    // That flush fails here and the call says so, but the lock is released all the same.
    EXPECT_FALSE(full.bVerrouilleFichier(false, true)) << "the bytes that waited are lost";
    EXPECT_EQ(full.GetErreur().nGetErreurSysteme(), kErreurDisquePlein);
    // Two bytes from 0 is what a writer holds, so getting both shows that nothing of the lock
    // remains.
    EXPECT_TRUE(other.bVerrouillePlageSansErreur(0, 2)) << "the file stays locked";
    // Gives up the waiting bytes, which /dev/full would go on refusing.
    full.bFermeEtOublieTampon();
}

TEST(BufferedFileStream, ClosesWhenItGivesUpWhatWaits) {
    CXStreamFichierTampon full;
    ASSERT_TRUE(full.bOuvre(u"/dev/full", EAcces::Ecriture, EPartage::Tout, OuvreExistant) &&
                full.bEcrit(bytes("lost")));
    // The result tells that bytes were lost, not that the file stayed open: unlike Ferme, which
    // keeps it open after a failed flush, this closes in either case.
    EXPECT_FALSE(full.bFermeEtOublieTampon());
    EXPECT_FALSE(full.bEstOuvert());
    EXPECT_EQ(full.GetErreur().nGetErreurSysteme(), kErreurDisquePlein);
    EXPECT_TRUE(full.Ferme()) << "nothing waits any longer";
}

TEST_F(FileStream, ReopensItsPathAndKnowsTheRealOne) {
    // The link points to a file that does not exist yet; opening with OuvreToujours creates it
    // through the link.
    std::filesystem::create_symlink("target", path);
    // The reopen takes no path: it uses the one from the first open, with fewer rights this time,
    // so the write below is refused.
    ASSERT_TRUE(open(file) && file.bRouvre(EAcces::Lecture, EPartage::Tout, OuvreExistant, 0));
    EXPECT_FALSE(file.bEcrit(bytes("x")));
    EXPECT_EQ(file.GetErreur().nGetErreurSysteme(), kErreurAccesRefuse);
    CXString real;
    ASSERT_TRUE(file.bGetCheminReel(real));
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(sVersUTF8(real), std::filesystem::canonical(folder / "target"));
}

/// The lines of `text`, each followed by "|", or by "~" when it was cut.
template <class Char>
std::basic_string<Char> linesOf(const std::basic_string<Char>& text, size_t capacity, uint32_t flags) {
    CFluxAdaptateur stream;
    stream.bOuvreSur(EnOctets(text));
    // The capacity counts the closing NUL: 4 leaves room for three characters.
    std::vector<Char> line(capacity);
    std::basic_string<Char> lines;
    // The loop ends when no line is left. A line that does not fit comes out in pieces, and the
    // flag tells whether more of it follows.
    for (bool cut = false; stream.bLitLigne(std::span(line), &cut, flags);)
        lines.append(line.data()) += cut ? '~' : '|';
    return lines;
}

TEST(Streams, ReadLines) {
    // 79 characters make the carriage return the 80th and the line feed the 81st. Should a read
    // end between them, the pair must still count as one line end, not as two.
    const std::string almostAChunk(79, 'x');
    // A lone CR, a lone LF and the pair each end a line, unless the flag asks for the pair alone,
    // when single ones stay in the text. A last line needs no end, and an empty text has no lines.
    // With a capacity of 4, "def" fits exactly and is not marked as cut.
    const struct {
        std::string text;
        size_t capacity;
        uint32_t flags;
        std::string lines;
    } cases[] = {
        {"", 9, 0, ""},
        {"ab\r\ncd", 9, 0, "ab|cd|"},
        {"a\nb\rc\r\n\r", 9, 0, "a|b|c||"},
        {"a\nb\rc\r\nd\r", 9, kLigneCRLFSeulement, "a\nb\rc|d\r|"},
        {"abcdef\nghi", 4, 0, "abc~def|ghi|"},
        {almostAChunk + "\r\nz", 200, 0, almostAChunk + "|z|"},
        {almostAChunk + "y", 200, 0, almostAChunk + "y|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOf(c.text, c.capacity, c.flags), c.lines);
        // The same texts as UTF-16 must split in the same places.
        EXPECT_EQ(sVersUTF8(linesOf(sDepuisUTF8(c.text), c.capacity, c.flags)), c.lines);
    }
}

TEST(StreamAdaptor, StaysInsideABorrowedBlock) {
    uint8_t block[3] = {};
    CFluxAdaptateur stream;
    // With no block attached there is nothing to open.
    EXPECT_FALSE(stream.bOuvre(u"", EAcces::Lecture, EPartage::Tout, OuvreExistant));
    ASSERT_TRUE(stream.bAttache(block) && stream.bOuvre(u"", EAcces::LectureEcriture, EPartage::Tout, OuvreExistant));
    // The block cannot be exchanged while the stream is open on it.
    EXPECT_FALSE(stream.bAttache(block));

    size_t count = 0;
    EXPECT_FALSE(stream.bEcrit(bytes("12345")));
    // The exact write above failed without moving, so this one starts at 0 and fits 3 bytes of 5.
    // Giving a count is what turns the shortage into a success.
    EXPECT_TRUE(stream.bEcrit(bytes("12345"), &count));
    EXPECT_EQ(count, 3u);
    EXPECT_THAT(block, ElementsAre('1', '2', '3'));

    // The position is 3, the end of the block. 4 lies past it, 3 - 4 lies before the start, and a
    // borrowed block cannot grow.
    EXPECT_FALSE(stream.bPositionne(4) || stream.bPositionne(-4, EOrigine::Courante) || stream.bEtend(1));
    // From the end, 2 and -2 lead to the same place, byte 1, with 2 bytes left. The failed exact
    // read does not consume them, so the read with a count still finds both.
    for (const int offset : {-2, 2}) {
        uint8_t buffer[3];
        EXPECT_TRUE(stream.bPositionne(offset, EOrigine::Fin));
        EXPECT_FALSE(stream.bLit(buffer));
        EXPECT_TRUE(stream.bLit(buffer, &count));
        EXPECT_EQ(count, 2u);
    }
}

// A block that the stream owns grows with each write; creating it again starts it empty, and a block once borrowed is
// let go.
TEST(StreamAdaptor, CreatingStartsAnEmptyBlockOfItsOwn) {
    // Two writes in a row show that the owned block grows, and the borrowed bytes, checked
    // afterwards, that none of it went to them.
    uint8_t borrowed[2] = {'b', 'b'};
    CFluxAdaptateur stream;
    ASSERT_TRUE(stream.bAttache(borrowed) && stream.bCree() && stream.bEcrit(bytes("ab")) &&
                stream.bEcrit(bytes("cd")));
    EXPECT_EQ(EnTexte(stream.GetOctets()), "abcd");
    // The block grows by writing, not by seeking: past its 4 bytes there is no position to go to.
    EXPECT_FALSE(stream.bPositionne(10));
    EXPECT_THAT(borrowed, ElementsAre('b', 'b'));

    ASSERT_TRUE(stream.bCree() && stream.bEcrit(bytes("x")));
    EXPECT_EQ(EnTexte(stream.GetOctets()), "x");
}

TEST(StreamAdaptor, ReadsAndWritesOnlyAsItWasOpened) {
    uint8_t block[4] = {'a', 'b', 'c', 'd'};
    CFluxAdaptateur reader;
    ASSERT_TRUE(reader.bAttache(block) && reader.bOuvre(u"", EAcces::Lecture, EPartage::Tout, OuvreExistant));
    // Starts at 1 so that the 0 below has to come from the refused call.
    size_t count = 1;
    EXPECT_FALSE(reader.bEcrit(bytes("x"), &count));
    EXPECT_EQ(count, 0u);
    EXPECT_THAT(block, ElementsAre('a', 'b', 'c', 'd'));
    ASSERT_TRUE(reader.bPositionne(1) && reader.bPositionne(2, EOrigine::Courante));
    EXPECT_EQ(reader.nGetPosition(), 3);

    CFluxAdaptateur writer;
    ASSERT_TRUE(writer.bAttache(block) && writer.bOuvre(u"", EAcces::Ecriture, EPartage::Tout, OuvreExistant));
    uint8_t buffer[1];
    // The refused read must not move the position either, as the write that follows is expected at
    // byte 0.
    EXPECT_FALSE(writer.bLit(buffer, &count));
    EXPECT_EQ(writer.nGetPosition(), 0);
    EXPECT_TRUE(writer.bEcrit(bytes("x")));
    EXPECT_THAT(block, ElementsAre('x', 'b', 'c', 'd'));
}

// Otherwise a write that asks for a count would succeed, writing nothing, as if the block were full.
TEST(StreamAdaptor, BytesAttachedForReadingAreNotOpenedForWriting) {
    static const uint8_t block[3] = {1, 2, 3};
    for (const EAcces access : {EAcces::Ecriture, EAcces::LectureEcriture}) {
        CFluxAdaptateur stream;
        ASSERT_TRUE(stream.bAttacheEnLecture(block));
        EXPECT_FALSE(stream.bOuvre(u"", access, EPartage::Tout, OuvreExistant));
        size_t count = 0;
        // Both calls must fail; the size can still be asked for although the stream was not
        // opened.
        EXPECT_FALSE(stream.bEcrit(bytes("x"), &count) || stream.bSetFin(1));
        EXPECT_EQ(stream.nGetTaille(), 3);
    }
    CFluxAdaptateur reader;
    EXPECT_TRUE(reader.bAttacheEnLecture(block) && reader.bOuvre(u"", EAcces::Lecture, EPartage::Tout, OuvreExistant));
}

// Each refusal comes before anything is replaced, so the path, the bytes, the open state and the
// position are still those of the first block.
TEST(StreamAdaptor, ARefusedOpenLeavesTheStreamAsItWas) {
    CFluxAdaptateur stream;
    ASSERT_TRUE(stream.bCree(u"first") && stream.bEcrit(bytes("ab")));
    EXPECT_FALSE(stream.bOuvre(u"second", EAcces::Aucun, EPartage::Tout, EDisposition::CreeToujours));
    EXPECT_FALSE(stream.bOuvre(u"third", EAcces::Lecture, EPartage::Tout, EDisposition::OuvreToujours));
    EXPECT_FALSE(stream.bOuvre(u"fourth", EAcces::Lecture, EPartage::Tout, OuvreExistant));
    EXPECT_EQ(stream.sGetChemin(), u"first");
    EXPECT_TRUE(stream.bEstOuvert());
    EXPECT_EQ(EnTexte(stream.GetOctets()), "ab");
    EXPECT_EQ(stream.nGetPosition(), 2);
}

TEST(StreamAdaptor, SeesAMemoryStreamDecoded) {
    CFluxMemoire memory(bytes("plain"));
    memory.SetEncodage({.bCompression = true});
    memory.Encode();
    // Copied while still encoded, then cut, so that the copy can no longer be decoded and the
    // original still can.
    CFluxMemoire damaged = memory;
    damaged.SetTaille(7);
    EXPECT_EQ(EnTexte(CFluxAdaptateurMemoire(memory).GetOctets()), "plain");
    // A size of -1 tells that the bytes could not be decoded; a 0 would pass for an empty stream.
    EXPECT_EQ(CFluxAdaptateurMemoire(damaged).nGetTaille(), -1);

    // Nothing can be written into bytes that cannot be decoded, not even a part of them.
    CFluxAdaptateurMemoire overDamaged(damaged);
    // Opening succeeds even so. The failure comes with the write, and the count must then be 0,
    // because a success with fewer bytes would mean a full block.
    ASSERT_TRUE(overDamaged.bOuvre(u"", EAcces::LectureEcriture, EPartage::Tout, EDisposition::OuvreExistant));
    size_t written = 1;
    EXPECT_FALSE(overDamaged.bEcrit(bytes("x"), &written));
    EXPECT_EQ(written, 0u);
}

// The adaptor and the memory stream share one position, so code that holds the memory stream can
// go on where the adaptor stopped. The last write replaces the "f" at 5 and adds one byte.
TEST(StreamAdaptor, MovesItsMemoryStreamAlong) {
    CFluxMemoire memory(bytes("abcdef"));
    CFluxAdaptateurMemoire over(memory);
    ASSERT_TRUE(over.bOuvre(u"", EAcces::LectureEcriture, EPartage::Tout, EDisposition::OuvreExistant));
    uint8_t two[2];
    EXPECT_TRUE(over.bLit(two));
    EXPECT_EQ(memory.nPosition(), 2u) << "after a read";
    EXPECT_TRUE(over.bPositionne(-1, EOrigine::Fin));
    EXPECT_EQ(memory.nPosition(), 5u) << "after a seek";
    EXPECT_TRUE(over.bEcrit(bytes("XY")));
    EXPECT_EQ(memory.nPosition(), 7u) << "after a write";
    EXPECT_EQ(EnTexte(memory.GetOctets()), "abcdeXY");
}

// A new block starts the memory stream anew: what it was encoded with does not encode what is written now.
TEST(StreamAdaptor, StartsAMemoryStreamAnewAndPlain) {
    CFluxMemoire memory(bytes("former"));
    memory.SetEncodage({.bCompression = true, .bBrouillage = true});
    memory.Encode();
    CFluxAdaptateurMemoire over(memory);
    ASSERT_TRUE(over.bCree() && over.bEcrit(bytes("new")));
    // Would compress and scramble the new bytes if bCree had kept the former settings.
    memory.Encode();
    EXPECT_EQ(EnTexte(memory.GetOctets()), "new");
}

TEST(ProviderStream, OnlyReads) {
    CFluxLectureFournisseur stream(Cree<test::HandedFile>("one\ntwo"));
    EXPECT_FALSE(stream.bOuvre(u"name", EAcces::Ecriture, EPartage::Tout, OuvreExistant));
    EXPECT_THAT(messagesOf(stream), ElementsAre(EMessage{28996}));
    ASSERT_TRUE(stream.bOuvre(u"name", EAcces::Lecture, EPartage::Tout, OuvreExistant));
    // The refused reopen must leave the stream as it was: the lines at the end are read without
    // another open.
    EXPECT_FALSE(stream.bRouvre(EAcces::LectureEcriture, EPartage::Tout, OuvreExistant, 0));
    EXPECT_THAT(messagesOf(stream), ElementsAre(EMessage{28996}));
    for (const auto& write : std::initializer_list<std::function<bool()>>{
             [&] { return stream.bEcritFormate("x", {}); },
             [&] { return stream.bEtend(1); },
             [&] { return stream.bEtend(UINT64_MAX); },
         }) {
        // Clears the previous message, so that the one found comes from this write. Even the
        // length that would overflow is refused for being a write, not for its size.
        stream.GetErreur().Reinitialise();
        EXPECT_FALSE(write());
        EXPECT_THAT(messagesOf(stream), ElementsAre(EMessage{28881}));
    }

    char line[8];
    // The second line replaces the first in the buffer, and it counts although no line end follows
    // it.
    EXPECT_TRUE(stream.bLitLigne(line) && stream.bLitLigne(line));
    EXPECT_STREQ(line, "two");
}

// The host's file is only ever read: whatever a caller asks, it is opened as it is, and never created or emptied.
TEST(ProviderStream, OpensTheDeliveredFileAsItIs) {
    const struct {
        EDisposition disposition;
        uint32_t lastError;
    } cases[] = {{OuvreExistant, 0}, {OuvreToujours, kErreurExisteDeja}, {CreeToujours, 0}};
    for (const auto& c : cases) {
        const auto file = Cree<test::HandedFile>("bytes");
        CFluxLectureFournisseur stream(file);
        // The last error outlives a case: the one left by OuvreToujours would otherwise still be
        // there when CreeToujours is checked for 0.
        SetDerniereErreur(0);
        ASSERT_TRUE(stream.bOuvre(u"name", EAcces::Lecture, EPartage::Aucun, c.disposition, 0));
        EXPECT_EQ(nDerniereErreur(), c.lastError) << static_cast<int>(c.disposition);
        // What reaches the host does not depend on the disposition or the sharing that was asked
        // for. The caller wanted to share nothing, yet the file is requested as existing, for
        // reading and shared for both accesses.
        EXPECT_EQ(file->asked,
                  (test::HandedFile::Asked{EAcces::Lecture, EPartage::LectureEcriture, OuvreExistant, kAccesAleatoire}))
            << static_cast<int>(c.disposition);
    }
}

// One facade, one file: a facade is moved, never copied.
static_assert(!std::is_copy_constructible_v<CFacadeFichier> && !std::is_copy_assignable_v<CFacadeFichier>);
static_assert(std::is_move_constructible_v<CFacadeFichier>);

// There is no stream inside yet, so the queries answer with neutral values. The error is a null
// pointer, which a caller has to test before using it.
TEST(FileFacade, AnswersNothingBeforeItsFirstOpen) {
    const CFacadeFichier facade;
    EXPECT_FALSE(facade.bEstOuvert());
    EXPECT_EQ(facade.sGetChemin(), u"");
    EXPECT_EQ(facade.eGetAcces(), EAcces::Aucun);
    EXPECT_EQ(facade.pclGetErreur(), nullptr);
}

}  // namespace
}  // namespace zo
