// tests/memory/host_streams_test.cpp: the streams that the host's services read and write answer a shortage with a
// failed operation, never an exception, and those over memory keep the bytes that they had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/streams/file_stream.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/streams/provider_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/time/date_time.h"
#include "tests/memory/heap.h"
#include "tests/support/handed_file.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Crosses two kinds of stream with three ways to grow them. A run that did not succeed must leave
// the four bytes of "kept" readable and the position at 4, where the preparation left it, so that
// the host could go on writing after a refusal.
TEST(HostStreams, AShortageFailsTheWriteOrTheResizeAndKeepsTheBytes) {
    const std::string kept = "kept";
    const std::vector<uint8_t> more(100000, 'x');
    const struct {
        const char* stream;
        // A factory and not a stream, because a run that succeeds leaves its stream grown: the
        // next run needs a new one that holds only the four bytes.
        std::function<Ref<CFluxAdaptateur>()> make;
    } streams[] = {
        {"an owned block", [] { return Ref<CFluxAdaptateur>(Cree<CFluxAdaptateur>()); }},
        {"a memory stream", [] { return Ref<CFluxAdaptateur>(Cree<CFluxAdaptateurMemoire>(*Cree<CFluxMemoire>())); }},
    };
    const struct {
        const char* what;
        std::function<bool(CFluxAdaptateur&)> call;
    } calls[] = {
        {"a write", [&](CFluxAdaptateur& s) { return s.bEcrit(more); }},
        {"a counted write",
         [&](CFluxAdaptateur& s) {
             size_t written = 0;
             // A success that reports fewer than 100000 bytes counts as not done, so the check
             // below then demands that nothing was written at all.
             return s.bEcrit(more, &written) && written == more.size();
         }},
        {"a new end", [&](CFluxAdaptateur& s) { return s.bSetFin(1 << 20); }},
    };
    for (const auto& [stream, make] : streams) {
        for (const auto& [what, call] : calls) {
            Ref<CFluxAdaptateur> fresh;
            bool done = false;
            const size_t refused = failEachHostCallInTurn(
                [&] {
                    fresh = make();
                    // A failed ASSERT here returns from this lambda only, not from the test: the
                    // runs go on, with the failure recorded.
                    ASSERT_TRUE(fresh->bCree() && fresh->bEcrit(EnOctets(kept)));
                },
                [&] { done = call(*fresh); },
                [&](size_t allowed, bool escaped) {
                    EXPECT_FALSE(escaped) << stream << ", " << what << ' ' << allowed << ": an exception escaped";
                    if (!done) {
                        EXPECT_EQ(EnTexte(fresh->GetOctets()), kept) << stream << ", " << what << ' ' << allowed;
                        EXPECT_EQ(fresh->nGetPosition(), std::ssize(kept)) << stream << ", " << what;
                    }
                    // Cleared by hand because a call that throws assigns nothing: a success left
                    // over from an earlier run would otherwise skip the two expectations above.
                    done = false;
                });
            // Without a single refused run the expectations for a failure would never have been
            // reached, and the test would pass without testing anything.
            EXPECT_GT(refused, 0u) << stream << ", " << what;
        }
    }
}

/// The scrambler is keyed once in a process, at its first use, which may run out of memory: the test runs where nothing
/// has used it yet, whatever ran before it here.
void encodesWholeOrLeavesPlain() {
    // 5000 equal bytes leave the compression plenty to shorten.
    const std::vector<uint8_t> body(5000, 'x');
    CFluxMemoire plain;
    plain.EcritEntete(3);
    plain.Ecrit(body);
    CFluxMemoire stream;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            // Starts again from the plain bytes, since an earlier run may have left the stream
            // encoded. The encoding and the header mark are not part of those bytes, so both are
            // set again before Encode.
            stream = CFluxMemoire(plain.GetOctets());
            stream.SetEncodage({.bCompression = true, .bBrouillage = true});
            stream.MarqueEntete();
        },
        [&] { stream.Encode(); },
        [&](size_t allowed) {
            // Encode answers nothing, so the stream's own flag tells the two outcomes apart. An
            // encoded stream is decoded first and one left plain is taken as it is; both must then
            // equal the same plain bytes, which also catches a stream that is half encoded under
            // either flag.
            if (stream.bEstEncode()) {
                ASSERT_TRUE(stream.bDecode()) << allowed;
            }
            EXPECT_TRUE(std::ranges::equal(stream.GetOctets(), plain.GetOctets())) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

// Runs the work in a process of its own and judges it by the exit code. Expectations that fail
// there are recorded in that process and would be lost to this one, so HasFailure is turned into
// the code: 0 when none failed, 1 otherwise.
TEST(MemoryStream, IsEncodedWholeOrLeftPlainWhenMemoryRunsShort) {
    // In this style GoogleTest runs the test binary again for the child instead of only forking,
    // so the child does not inherit a scrambler that an earlier test has already keyed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner parentheses keep the comma expression together as one macro argument. _Exit ends
    // the child at once, without running the handlers or static destructors of a normal exit.
    EXPECT_EXIT((encodesWholeOrLeavesPlain(), _Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

// The reverse of the encoding test, with compression alone. As no scrambler is asked for, nothing
// is keyed once per process and the work can run here directly.
TEST(MemoryStream, IsDecodedWholeOrLeftEncodedWhenMemoryRunsShort) {
    const std::vector<uint8_t> body(5000, 'x');
    CFluxMemoire plain;
    plain.EcritEntete(3);
    plain.Ecrit(body);
    CFluxMemoire sealed = plain;
    sealed.SetEncodage({.bCompression = true});
    sealed.Encode();
    // Shows that compression took place: the sealed stream, header included, is shorter than the
    // 5000 bytes of the body alone. Were it the same as the plain one, the comparison below could
    // not tell a decoded stream from one left encoded.
    ASSERT_LT(sealed.nGetTaille(), body.size());

    CFluxMemoire stream;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            // Only the bytes are handed over, so what they are has to be told again before
            // bDecode: how they are encoded, where the header stands, and that they are encoded
            // now. The sealed stream itself is kept untouched as the reference.
            stream = CFluxMemoire(sealed.GetOctets());
            stream.SetEncodage({.bCompression = true});
            stream.MarqueEntete();
            stream.MarqueEncode();
        },
        [&] { stream.bDecode(); },
        [&](size_t allowed) {
            // The flag and the bytes have to agree: a stream that still says it is encoded must
            // hold the sealed bytes exactly, and one that says it is not must hold the plain ones.
            // The answer of bDecode is ignored in favour of this.
            const CFluxMemoire& expected = stream.bEstEncode() ? sealed : plain;
            EXPECT_TRUE(std::ranges::equal(stream.GetOctets(), expected.GetOctets())) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

// A text that a write ends at a NUL is noted with the bytes that hold it, or not at all.
TEST(MemoryStream, WritesATextADateAHeaderOrASizeWholeOrNotAtAllWhenMemoryRunsShort) {
    // The NUL is added as a string of one unit because a literal would end at it. The cut text is
    // thus 4 + 1 + 3000 = 3005 units long, with the NUL at index 4.
    const std::u16string text(3000, u'é'), cut = u"name" + std::u16string(1, u'\0') + text;
    CFluxMemoire record;
    // Written with memory to spare, so the record already carries its note of the cut text;
    // copying the record into another stream must bring that note along with the bytes.
    record.EcritChaine(cut);
    const std::vector<uint8_t> kept{1, 2, 3};
    const struct {
        const char* what;
        std::function<void(CFluxMemoire&)> write;
        // Whether the write, once it succeeds, must leave a note of a cut text in the stream.
        bool cuts = false;
    } writes[] = {
        {"a tagged text", [&](CFluxMemoire& s) { s.EcritChaine(text); }},
        {"a raw text", [&](CFluxMemoire& s) { s.EcritChaineBrute(text); }},
        {"a tagged text cut at a NUL", [&](CFluxMemoire& s) { s.EcritChaine(cut); }, true},
        {"a raw text cut at a NUL", [&](CFluxMemoire& s) { s.EcritChaineBrute(cut); }, true},
        {"a record that holds a cut text", [&](CFluxMemoire& s) { s.EcritFlux(record); }, true},
        {"a date", [](CFluxMemoire& s) { s.EcritDateHeure(STDateHeure::DepuisMots(0x07EA0C1F, 1234)); }},
        {"a header", [](CFluxMemoire& s) { s.EcritEntete(5); }},
        {"a block's size that runs past the end", [](CFluxMemoire& s) { s.nEcritTailleBloc(2); }},
    };
    for (const auto& [what, write, cuts] : writes) {
        CFluxMemoire stream;
        bool done = false;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                stream = CFluxMemoire(kept);
                // Moves to the end, position 3, so that the write appends. A failed write must
                // come back to this position and not to the start.
                stream.Positionne(0, EOrigine::Fin);
                stream.Saute(1);  // a failed read, which only a header forgets
            },
            [&] {
                write(stream);
                done = true;
            },
            [&](size_t allowed) {
                if (!done) {
                    EXPECT_TRUE(std::ranges::equal(stream.GetOctets(), kept)) << what << ' ' << allowed;
                    EXPECT_EQ(stream.nPosition(), kept.size()) << what << ' ' << allowed;
                    // The skip past the end has already put the stream in failure. A header clears
                    // that state when it is written, so this line catches a header that clears it
                    // and then fails to write its bytes.
                    EXPECT_FALSE(stream.bOk()) << what << ' ' << allowed;
                }
                // The note must be there exactly when the write succeeded and its text was cut. A
                // note after a failed write would speak of bytes that the stream does not hold.
                EXPECT_EQ((stream.TexteCoupe() != nullptr), done && cuts) << what << ' ' << allowed;
                done = false;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

// Here a refusal must not fail the write: one allocation is refused, the write still answers true,
// and so it has to have found its memory by another request.
TEST(HostStreams, AWriteThatMemoryHasNoRoomToSpareForStillGrowsTheBlockByWhatItNeeds) {
    CFluxAdaptateur block;
    ASSERT_TRUE(block.bCree() && block.bEcrit(EnOctets(std::string("kept"))));
    const std::vector<uint8_t> more(100000, 'x');
    // Armed only now, after the block and the new bytes have been made, so that the refusal falls
    // within the write.
    failOneAllocationLater(0);
    EXPECT_TRUE(block.bEcrit(more));
    EXPECT_TRUE(oneAllocationFailed());
    // 100000 new bytes after the 4 of "kept" make 100004.
    EXPECT_EQ(block.nGetTaille(), std::ssize(more) + 4);
    EXPECT_EQ(EnTexte(block.GetOctets().first(4)), "kept");
}

// The host's archive asks a package's size, then reads it whole, and builds no exception handling of its own.
TEST(HostStreams, AFileThatCannotGiveItsSizeOrARangeThrowsNothingAtTheHost) {
    const TemporaryFolder folder;
    const auto bytes = folder / "bytes", pipe = folder / "pipe";
    writeFile(bytes, "some bytes");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    CXStreamFichier writeOnly, unseekable;
    // Each refuses, and its error takes memory to describe the refusal.
    ASSERT_TRUE(writeOnly.bOuvre(bytes.u16string(), EAcces::Ecriture, EPartage::Tout, EDisposition::OuvreExistant));
    // The pipe is opened for both reading and writing because, on Linux, opening one for reading
    // alone would wait until somebody opens it for writing.
    ASSERT_TRUE(
        unseekable.bOuvre(pipe.u16string(), EAcces::LectureEcriture, EPartage::Tout, EDisposition::OuvreExistant));
    CXBuffer buffer;
    // The expectations stand inside the calls, so they hold for runs with and without a shortage
    // alike: the refusal is the same -1 or empty range, whether or not its error could be
    // described.
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"a range of a file written only", [&] { EXPECT_TRUE(writeOnly.LitPlage(0, 4, buffer).empty()); }},
        {"the size of a pipe", [&] { EXPECT_EQ(unseekable.nGetTaille(), -1); }},
        {"a range of a pipe", [&] { EXPECT_TRUE(unseekable.LitPlage(0, 4, buffer).empty()); }},
    };
    for (const auto& [what, ask] : asks) {
        const auto check = [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception escaped";
        };
        // Nothing is prepared between runs, as these calls are refused whatever the memory: the
        // same two open streams serve throughout.
        const size_t refused = failEachHostCallInTurn([] {}, ask, check);
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(HostStreams, ADisplayNameOrACopyThatMemoryCannotHoldFailsAndThrowsNothing) {
    const TemporaryFolder folder;
    const auto source = folder / "source", copy = folder / "copy";
    writeFile(source, "some bytes to copy");
    CXStreamFichier from, to;
    ASSERT_TRUE(from.bOuvre(source.u16string(), EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant));
    ASSERT_TRUE(to.bOuvre(copy.u16string(), EAcces::Ecriture, EPartage::Tout, EDisposition::CreeToujours));
    // The second name is twice as long as the first, so that the room held for 40 characters does
    // not do for it.
    const std::u16string name(40, u'n'), longer(80, u'l');
    bool named = false, copied = false;
    const size_t namings = failEachHostCallInTurn(
        [&] { ASSERT_TRUE(from.bSetNomAffiche(name)); }, [&] { named = from.bSetNomAffiche(longer); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            // Either the new name whole or the earlier one whole: a shortage may not leave the
            // name empty or shortened.
            EXPECT_EQ(from.sGetNomAffiche(), named ? longer : name) << allowed;
        });
    EXPECT_GT(namings, 0u);
    const size_t copies = failEachHostCallInTurn(
        [&] {
            // An earlier run may have moved the source's position and left bytes in the copy; both
            // are put back so that each run copies the same 18 bytes into an empty file.
            ASSERT_TRUE(from.bPositionne(0));
            ASSERT_TRUE(to.bSetFin(0));
        },
        [&] { copied = from.bCopieVers(to); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            if (!copied) {
                // The failure is read from the source, the stream on which the copy was called,
                // and not from the target.
                EXPECT_EQ(from.GetErreur().eGetCode(), EErreur::MemoireInsuffisante) << allowed;
            }
        });
    EXPECT_GT(copies, 0u);
    // Holds the outcome of the last run, which must have had the memory it needed. Only then is
    // the content of the copy worth reading.
    ASSERT_TRUE(copied);
    EXPECT_EQ(readFile(copy), "some bytes to copy");

    // A stream over memory keeps a copy of the name that it is opened with.
    CFluxAdaptateur block;
    bool opened = false;
    const size_t openings = failEachHostCallInTurn([&] { block.Ferme(); }, [&] { opened = block.bCree(longer); },
                                                   [&](size_t allowed, bool escaped) {
                                                       EXPECT_FALSE(escaped) << allowed;
                                                       EXPECT_EQ(block.bEstOuvert(), opened) << allowed;
                                                   });
    EXPECT_GT(openings, 0u);
    EXPECT_EQ(block.sGetChemin(), longer);
}

TEST(HostStreams, AFileOpenedOrReopenedOnAPathThatMemoryCannotHoldFailsAndThrowsNothing) {
    const TemporaryFolder folder;
    // 120 characters make the second path longer than the first, so the stream cannot keep it in
    // the room that the first one took.
    const auto first = folder / "first", second = folder / std::string(120, 's');
    writeFile(first, "first");
    writeFile(second, "second");
    // Converted beforehand, so that the allocations refused below are those of the opening and not
    // of these conversions.
    const std::u16string firstPath = first.u16string(), secondPath = second.u16string();
    CXStreamFichier stream;
    bool opened = false;
    const size_t refused = failEachHostCallInTurn(
        [&] { ASSERT_TRUE(stream.bOuvre(firstPath, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant)); },
        [&] { opened = stream.bOuvre(secondPath, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            // Open on the new file under its own path, or closed with the shortage told.
            std::vector<uint8_t> bytes(6);
            size_t read = 0;
            if (opened) {
                EXPECT_EQ(stream.sGetChemin(), secondPath) << allowed;
                ASSERT_TRUE(stream.bLit(bytes, &read));
                // The content shows which file is really open: a stream that took the new path but
                // kept the old file would read "first".
                EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(read)), "second");
            } else {
                EXPECT_FALSE(stream.bEstOuvert()) << allowed;
                EXPECT_EQ(stream.GetErreur().eGetCode(), EErreur::MemoireInsuffisante) << allowed;
            }
        });
    EXPECT_GT(refused, 0u);
    EXPECT_TRUE(opened);

    // Opening again the path that it keeps copies the path first.
    const size_t reopenings = failEachHostCallInTurn(
        [&] {
            // Opens again only when the run before left the stream closed. Otherwise the stream
            // goes on as it is, so that its own kept path is what the reopening uses.
            ASSERT_TRUE(stream.bEstOuvert() ||
                        stream.bOuvre(secondPath, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant));
        },
        [&] { opened = stream.bRouvre(EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant, 0); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            // A reopening that fails for want of memory before it closes leaves the stream open.
            EXPECT_TRUE(stream.bEstOuvert() || !opened) << allowed;
            // The path must outlast even a failed reopening that closed the file, or the host
            // could not try again.
            EXPECT_EQ(stream.sGetChemin(), secondPath) << allowed;
        });
    EXPECT_GT(reopenings, 0u);
    EXPECT_TRUE(opened);
}

// Both name a file of their own, which takes memory to keep and to describe when it fails.
TEST(HostStreams, ARangeSavedToAFileOrTheRealPathThatMemoryRunsShortForFailsAndThrowsNothing) {
    const TemporaryFolder folder;
    const auto source = folder / std::string(100, 'a'), target = folder / std::string(100, 'b');
    writeFile(source, "some bytes");
    const std::u16string sourcePath = source.u16string(), targetPath = target.u16string();
    CXStreamFichier stream;
    ASSERT_TRUE(stream.bOuvre(sourcePath, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant));

    bool saved = false;
    // Removed before each run, so that a file found afterwards was made by that run and not by an
    // earlier success.
    const size_t saves = failEachHostCallInTurn([&] { std::filesystem::remove(target); },
                                                [&] { saved = stream.bSauvePlage(targetPath, 5, 5); },
                                                [&](size_t allowed, bool escaped) {
                                                    EXPECT_FALSE(escaped) << allowed;
                                                    // The range comes whole or not at all.
                                                    if (saved) {
                                                        // Five bytes from offset 5 of "some bytes" are
                                                        // "bytes": the range skips "some" and the blank.
                                                        EXPECT_EQ(readFile(target), "bytes") << allowed;
                                                    } else {
                                                        EXPECT_FALSE(std::filesystem::exists(target)) << allowed;
                                                    }
                                                });
    EXPECT_GT(saves, 0u);
    EXPECT_TRUE(saved);

    CXString real(u"kept");
    bool found = false;
    const size_t asks = failEachHostCallInTurn(
        [&] { real = u"kept"; }, [&] { found = stream.bGetCheminReel(real); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            // On success the answer is the path that the stream was opened with; on failure the
            // caller's string still reads as it did before the call.
            EXPECT_EQ(std::u16string_view(real), found ? std::u16string_view(sourcePath) : u"kept") << allowed;
        });
    EXPECT_GT(asks, 0u);
    EXPECT_TRUE(found);
}

// Describing the refusal takes memory, which may run out.
TEST(HostStreams, AStreamOnlyForReadingRefusesAWriteWhenMemoryRunsShortAndThrowsNothing) {
    const std::u16string name(40, u'n');
    CFluxLectureFournisseur stream(Cree<test::HandedFile>("some bytes"));
    const std::pair<const char*, std::function<bool()>> asks[] = {
        {"an open to write",
         [&] { return stream.bOuvre(name, EAcces::LectureEcriture, EPartage::Tout, EDisposition::OuvreExistant); }},
        {"a write", [&] { return stream.bEcrit(EnOctets(std::string_view("x"))); }},
        {"a new end", [&] { return stream.bSetFin(0); }},
    };
    for (const auto& [what, ask] : asks) {
        // Starts as true because a success is what must not happen here: a call that never
        // assigned it would be caught by the check.
        bool done = true;
        const size_t refused = failEachHostCallInTurn(
            [&] {
                // Closes and reopens for reading, as the first of these calls is itself an
                // opening. The error is cleared too, so that the one found in the check was raised
                // by this run.
                stream.Ferme();
                stream.GetErreur().Reinitialise();
                ASSERT_TRUE(stream.bOuvre(name, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant));
            },
            [&] { done = ask(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed;
                EXPECT_FALSE(done) << what << ' ' << allowed;
                // No particular code is asked for: the error may be the refusal itself or the
                // shortage met while describing it, but there must be one.
                EXPECT_TRUE(stream.GetErreur().bEnErreur()) << what << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(HostStreams, ALineOrAFormattedTextThatMemoryCannotHoldFailsWhereItStarted) {
    const TemporaryFolder folder;
    const auto path = folder / "lines";
    const std::string line(300, 'x');
    // The line ends in a carriage return and a line feed, with more text after them, so the read
    // has to stop at the ending and leave it out.
    writeFile(path, line + "\r\nnext");
    CXStreamFichier stream;
    ASSERT_TRUE(stream.bOuvre(path.u16string(), EAcces::LectureEcriture, EPartage::Tout, EDisposition::OuvreExistant));
    // 400 characters hold the line of 300 and its terminator, so that only memory can make the
    // read fail.
    std::vector<char> read(400);
    bool done = false;
    // The texts are written from position 0 over the line, but they format that same line of 300
    // characters, so the file keeps its content from one run to the next.
    const std::pair<const char*, std::function<bool()>> asks[] = {
        {"an 8-bit line", [&] { return stream.bLitLigne(std::span(read)); }},
        {"an 8-bit text", [&] { return stream.bEcritFormate(std::string_view("%s"), {line.c_str()}); }},
        {"a wide text", [&] { return stream.bEcritFormate(std::u16string_view(u"%s"), {line.c_str()}); }},
    };
    for (const auto& [what, ask] : asks) {
        const size_t refused = failEachHostCallInTurn(
            [&] { ASSERT_TRUE(stream.bPositionne(0)); }, [&] { done = ask(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed;
                if (!done) {
                    EXPECT_EQ(stream.GetErreur().eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
                    // A line read half-way has to give back what it consumed, and a text must not
                    // have advanced the position, so that the host can repeat the call.
                    EXPECT_EQ(stream.nGetPosition(), 0) << what << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << what;
        EXPECT_TRUE(done) << what;
    }
    // Read up to the first NUL, the buffer must hold the 300 characters alone, without the line
    // ending.
    EXPECT_EQ(std::string(read.data()), line);
}

// A buffered file is read and written by whoever holds it, and its destructor writes what waits.
TEST(HostStreams, ABufferedFileKeepsItsBytesInOrderAndThrowsNothingWhenMemoryRunsShort) {
    const TemporaryFolder folder;
    const auto path = folder / "buffered";
    const struct {
        const char* file;
        std::u16string path;
        EDisposition disposition;
        // Whether the whole sequence of writes is expected to succeed. Linux refuses writes to
        // /dev/full as if the disk were full, so there it must fail with or without a shortage.
        bool writes;
    } files[] = {
        {"a new file", path.u16string(), EDisposition::CreeToujours, true},
        {"a full device, whose failure takes memory to describe", u"/dev/full", EDisposition::OuvreExistant, false},
    };
    for (const auto& c : files) {
        // Held as an optional so that the check can destroy the stream at a chosen moment, under a
        // shortage of its own.
        std::optional<CXStreamFichierTampon> stream;
        bool closed = false;
        const auto write = [&] {
            // Writes on both sides of a flush, then closes: bytes that were kept back and written
            // late, or twice, would break the order "abcdef".
            closed = stream->bEcrit(EnOctets(std::string("ab"))) && stream->bEcrit(EnOctets(std::string("cd"))) &&
                     stream->bVideTampons() && stream->bEcrit(EnOctets(std::string("ef"))) && stream->Ferme();
        };
        const size_t refused = failEachHostCallInTurn(
            [&] {
                stream.emplace(8);
                ASSERT_TRUE(stream->bOuvre(c.path, EAcces::Ecriture, EPartage::Tout, c.disposition));
            },
            write,
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << c.file << ' ' << allowed << ": an exception escaped";
                // For the new file a refused allocation is no excuse: every run has to store its
                // bytes and close, so the stream must manage without the memory that it was
                // denied.
                EXPECT_EQ(closed, c.writes) << c.file << ' ' << allowed;
                if (c.writes) {
                    EXPECT_EQ(readFile(path), "abcdef") << allowed;
                }
                // What still waits is written, or fails, as the stream goes.
                const MemoryShortage shortage(0);
                // The shortage is still in force here, as it lasts until the end of this lambda.
                // An exception leaving the destructor would end the whole program, since
                // destructors do not let exceptions out by default.
                stream.reset();
            });
        EXPECT_GT(refused, 0u) << c.file;
    }
}

}  // namespace
}  // namespace zo::test
