// tests/ooxml/package/package_files_test.cpp: a package and the file or stream that it came from.
#include "abi/host_files.h"
#include "abi/host_zip.h"
#include "host/services/zip/zip_service.h"
#include "ooxml/package/relationships.h"
#include "runtime/errors/error.h"
#include "runtime/files/path.h"
#include "runtime/streams/file_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/support/failing_stream.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

class PackageFiles : public testing::Test {
protected:
    PackageFiles() { writeFile(path, original); }

    CXString revisionOnDisk() {
        CPaquetDocx reread;
        EXPECT_TRUE(reread.bOuvreFichierSimple(nullptr, path, false, error));
        return reread.GetPropriete(EProprieteDocument::Revision).sEnChaine();
    }

    TemporaryFolder folder;
    const std::u16string path = (folder / "a.docx").u16string();
    const std::string original{
        EnTexte(Docx().relate("word/document.xml", "image", "b%20c.png", "rId9", true).bytes().Vue())};
    CPaquetDocx package;
    CXError error;
};

TEST_F(PackageFiles, SaveWithoutAPathGoesToTheFileThatWasOpened) {
    for (const bool forWriting : {false, true}) {
        writeFile(path, original);
        ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, forWriting, error));
        EXPECT_FALSE(package.bLectureSeule());
        ASSERT_TRUE(package.bEnregistreFichierSimple(error, u""));
        ASSERT_TRUE(package.bEnregistreFichierSimple(error, package.GetNomFichier()));
        EXPECT_EQ(revisionOnDisk(), u"2");
    }
    package.Ferme();
    EXPECT_FALSE(package.bEnregistreFichierSimple(error, u""));
}

TEST_F(PackageFiles, ANameThatEndsWithABlankIsAnotherFile) {
    ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, true, error));
    ASSERT_TRUE(package.bEnregistreFichierSimple(error, path + u" "));
    EXPECT_EQ(package.GetNomFichier(), path + u" ");
    EXPECT_TRUE(readFile(folder / "a.docx") == original) << "the file that was opened is left as it was";
    EXPECT_TRUE(std::filesystem::exists(folder / "a.docx "));
}

TEST_F(PackageFiles, ALinkedPictureIsSoughtBesideTheFile) {
    ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, false, error));
    EXPECT_TRUE(bCheminsEgaux(package.pclGetPartieDocument()->pclChercheRelationParId("rId9")->CheminCibleRelation(),
                              (folder / "b c.png").u16string()));
}

TEST_F(PackageFiles, ALinkedFileIsFoundByItsUriOldAndNew) {
    writeFile(folder / "b c.png", "picture");
    const std::string absolute = (folder / "b%20c.png").string();
    const struct {
        std::string target;
        std::filesystem::path found;
    } cases[] = {
        {"file://" + absolute, folder / "b c.png"},
        {"file:///" + absolute, folder / "b c.png"},
        // A relative path written after "file:///" is sought beside the package first.
        {"file:///b%20c.png", folder / "b c.png"},
        {"./b%20c.png", folder / "b c.png"},
        // Only a letter before a colon makes a drive: any other name with a colon is a file of this folder.
        {"1:b.png", folder / "1:b.png"},
        // Without a host, a relative path is sought beside the package alone.
        {"file:b%20c.png", folder / "b c.png"},
        {"file:./b%20c.png", folder / "b c.png"},
        {"file:../b%20c.png", folder.path().parent_path() / "b c.png"},
        {"file:", ""},
        {"file://", ""},
        {"file:///elsewhere.png", "/elsewhere.png"},
        {"file:///C:/x.png", "C:/x.png"},
    };
    for (const auto& [target, found] : cases) {
        writeFile(path, EnTexte(Docx().relate("word/document.xml", "image", target, "rId9", true).bytes().Vue()));
        ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, false, error));
        const std::u16string read =
            package.pclGetPartieDocument()->pclChercheRelationParId("rId9")->CheminCibleRelation();
        EXPECT_TRUE(bCheminsEgaux(read, found.u16string())) << target << " gives " << sVersUTF8(read);
        package.Ferme();
    }

    // A package named through "." steps up from the folder that "." stands for.
    writeFile(path, EnTexte(Docx().relate("word/document.xml", "image", "../b%20c.png", "rId9", true).bytes().Vue()));
    ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, (folder / "." / "a.docx").u16string(), false, error));
    EXPECT_EQ(package.pclGetPartieDocument()->pclChercheRelationParId("rId9")->CheminCibleRelation(),
              (folder.path().parent_path() / "b c.png").u16string());
}

TEST_F(PackageFiles, AFailedSaveLeavesTheOldFile) {
    ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, true, error));
    EXPECT_FALSE(package.bEnregistreFichierSimple(error, (folder / "no/such.docx").u16string()));
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    EXPECT_EQ(package.GetNomFichier(), path);

    const ReplacedComponent<IComposantZip> noZip(nullptr);
    EXPECT_FALSE(package.bEnregistreFichierSimple(error, u""));
    EXPECT_EQ(readFile(path), original);
}

/// The host's archive, which finds no room in memory for one of its operations.
class ShortArchive final : public CObjetRefCompte<IArchiveZip> {
public:
    enum class Step { Open, Add, Finish };
    explicit ShortArchive(Step step) : step_(step) {}

    bool bAjouteEntree(const CXBuffer& bytes, bool compress, std::u16string_view path, CXError& error) override {
        return step_ == Step::Add ? shortage(error) : real_->bAjouteEntree(bytes, compress, path, error);
    }
    bool bLitEntree(CXError& error, std::u16string_view path, CXBuffer& bytes) override {
        return real_->bLitEntree(error, path, bytes);
    }
    bool bEntreeExiste(std::u16string_view path) const override { return real_->bEntreeExiste(path); }
    std::u16string_view sGetNomEntree(std::u16string_view path) const override { return real_->sGetNomEntree(path); }
    bool bOuvreEnLecture(CXError& error, IXStream& source) override {
        return step_ == Step::Open ? shortage(error) : real_->bOuvreEnLecture(error, source);
    }
    bool bCreeEnEcriture(CXError& error, IXStream& target) override { return real_->bCreeEnEcriture(error, target); }
    bool bTermine(CXError& error) override { return step_ == Step::Finish ? shortage(error) : real_->bTermine(error); }

private:
    static bool shortage(CXError& error) {
        error.SetErreur(EErreur::MemoireInsuffisante);
        return false;
    }

    Step step_;
    Ref<IArchiveZip> real_ = host::ZipService().piCreeArchive();
};

class ShortZip final : public CObjetRefCompte<IComposantZip> {
public:
    explicit ShortZip(ShortArchive::Step step) : step_(step) {}
    Ref<IArchiveZip> piCreeArchive() override { return Cree<ShortArchive>(step_); }

private:
    ShortArchive::Step step_;
};

TEST_F(PackageFiles, AnArchiveThatRunsOutOfMemoryIsAShortage) {
    using enum ShortArchive::Step;
    for (const ShortArchive::Step step : {Open, Add, Finish}) {
        CPaquetDocx other;
        error = CXError();
        if (step == Open) {
            const ReplacedComponent<IComposantZip> zip(Cree<ShortZip>(step));
            EXPECT_FALSE(other.bOuvreFichierSimple(nullptr, path, false, error));
        } else {
            ASSERT_TRUE(other.bOuvreFichierSimple(nullptr, path, false, error));
            const ReplacedComponent<IComposantZip> zip(Cree<ShortZip>(step));
            CXBuffer bytes;
            EXPECT_FALSE(other.bEnregistreTampon(bytes, error, u""));
        }
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << static_cast<int>(step);
    }
}

/// A failed save counts no revision, nor keeps the password that it was asked for: the next save without one is not
/// encrypted.
TEST_F(PackageFiles, AFailedSaveCountsNoRevisionNorKeepsItsPassword) {
    ASSERT_TRUE(package.bOuvreFichierSimple(nullptr, path, true, error));
    ASSERT_TRUE(package.bEnregistreFichierSimple(error, u""));
    const CXString date = package.GetPropriete(EProprieteDocument::Modification).sEnChaine();
    EXPECT_FALSE(package.bEnregistreFichier(error, (folder / "no/such.docx").u16string(), u"secret"));
    EXPECT_FALSE(package.bEnregistreFichier(error, u"/dev/full", u"secret"));
    const auto failing = Cree<FailingStream>();
    failing->writable = 0;
    EXPECT_FALSE(package.bEnregistreFlux(*failing, u"secret", error));
    {
        const ReplacedComponent<IComposantZip> noZip(nullptr);
        CXBuffer bytes;
        EXPECT_FALSE(package.bEnregistreTampon(bytes, error, u"secret"));
    }
    EXPECT_EQ(package.GetPropriete(EProprieteDocument::Revision).sEnChaine(), u"1");
    EXPECT_EQ(package.GetPropriete(EProprieteDocument::Modification).sEnChaine(), date);
    ASSERT_TRUE(package.bEnregistreFichierSimple(error, u""));
    EXPECT_EQ(revisionOnDisk(), u"2");
    EXPECT_TRUE(readFile(path).starts_with("PK")) << "saved with the password of a save that failed";
}

TEST_F(PackageFiles, AFileHeldForReadingIsNotWritten) {
    const auto file = Cree<CXStreamFichier>();
    ASSERT_TRUE(file->bOuvre(path, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant));
    ASSERT_TRUE(package.bOuvreFlux(*file, u"", true, nullptr, error));
    EXPECT_TRUE(package.bLectureSeule());
    EXPECT_FALSE(package.bEnregistreFichierSimple(error, u""));
    EXPECT_TRUE(error.bEnErreur());
    EXPECT_EQ(readFile(path), original);
}

TEST_F(PackageFiles, AStreamIsCutToTheNewSizeAndItsFailureReported) {
    ASSERT_TRUE(package.bNouveau(error));
    FailingStream stream(std::vector<uint8_t>(1 << 20));
    ASSERT_TRUE(package.bEnregistreFlux(stream, u"", error));
    EXPECT_EQ(Saved(CXBuffer(stream.GetOctets())).names.size(), 8u);
    EXPECT_LT(stream.nGetTaille(), 1 << 20);

    stream.writable = 10;
    EXPECT_FALSE(package.bEnregistreFlux(stream, u"", error));
    EXPECT_EQ(error.nGetErreurSysteme(), kErreurDisquePlein);
}

class DeliveredFile final : public CObjetRefCompte<IFichierFourni> {
public:
    explicit DeliveredFile(std::string_view bytes) { stream_.bOuvreSur(EnOctets(bytes)); }

    bool vbOuvre(CXError&, std::u16string_view, EAcces, EPartage, EDisposition, uint32_t) override {
        return open_ = true;
    }
    bool vbFerme(CXError&) override { return true; }
    bool vbLit(CXError&, std::span<uint8_t> buffer, size_t* read) override {
        return open_ && stream_.bLit(buffer, read);
    }
    bool vbPositionne(CXError&, int64_t offset, EOrigine origin) override {
        return stream_.bPositionne(offset, origin);
    }
    int64_t vnGetTaille(CXError&) override { return stream_.nGetTaille(); }
    int64_t vnGetPosition(CXError&) override { return stream_.nGetPosition(); }
    std::u16string_view vsGetNom() const override { return u"delivered"; }
    bool vbEstOuvert() const override { return open_; }

private:
    CFluxAdaptateur stream_;
    bool open_ = false;
};

TEST_F(PackageFiles, AProviderIsAskedFirst) {
    struct Provider final : IFournisseurFichiers {
        EReponseFournisseur answer;
        Ref<IFichierFourni> file;
        EReponseFournisseur veFournit(const STDemandeFourniture&, Ref<IFichierFourni>& delivered, CXError&) override {
            delivered = file;
            return answer;
        }
    } provider;
    provider.file = Cree<DeliveredFile>(original);

    provider.answer = EReponseFournisseur::Fourni;
    EXPECT_TRUE(package.bOuvreFichierSimple(&provider, u"only the host has it", false, error));
    EXPECT_EQ(package.GetNomFichier(), u"");
    provider.answer = EReponseFournisseur::AOuvrirDirectement;
    EXPECT_TRUE(package.bOuvreFichierSimple(&provider, path, false, error));
    EXPECT_EQ(package.GetNomFichier(), path);
    provider.answer = EReponseFournisseur::Echec;
    EXPECT_FALSE(package.bOuvreFichierSimple(&provider, path, false, error));
    EXPECT_FALSE(package.bADocument());
}

}  // namespace
}  // namespace zo::test
