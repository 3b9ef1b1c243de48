// A language whose words carry accents, in code page 437 as a table holds
// them, reaches every document as valid UTF-8: the run's page and text, the
// worksheet, the practice record's question, the summary's page and text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "classroom/summary.h"
#include "console/binding.h"
#include "decorators/record_backend.h"
#include "decorators/scripted_keys.h"
#include "documents/export.h"
#include "documents/practice_record.h"
#include "documents/summary_page.h"
#include "documents/worksheet.h"
#include "stream/utf8.h"
#include "texts/language.h"
#include "tracer/dialogue.h"
#include "tracer/run.h"

namespace {

// English with accented words wherever a document prints the table's own:
// the dialogue's rows, the page's facts, the worksheet's, the summary's and
// a slip's name. The escapes are the code page 437 bytes of the letters.
texts::language accented()
{
    texts::language l = texts::english;
    l.count_prompt = "\xa8"
                     "Cu\xa0ntos valores (0-13)? ";  // ¿Cuántos
    l.page_data = "Datos espa\xa4oles";              // españoles
    l.page_command = "Ejecuci\xa2n";                 // Ejecución
    l.sheet_title = "Pr\xa0"
                    "ctica";                                         // Práctica
    l.sheet_task = "Escribe aqu\xa1 el resultado";                   // aquí
    l.summary.title = "Resumen del a\xa4o";                          // año
    l.summary.said = "dijo \x82sta";                                 // ésta
    l.practice.reasons.off_by_one = "\x90l cont\xa2 uno de m\xa0s";  // Él contó uno de más
    return l;
}

bool valid_utf8(std::string_view s)
{
    while (!s.empty()) {
        char32_t code = 0;
        const std::size_t n = static_cast<unsigned char>(s.front()) < 0x80 ? 1 : stream::utf8_sequence(s, code);
        if (n == 0) {
            return false;
        }
        s.remove_prefix(n);
    }
    return true;
}

class accented_words : public ::testing::Test {
protected:
    void SetUp() override
    {
        run_.settings.words = &words_;
        decorators::scripted_keys answers(record_, record_, {std::string("3\r"), std::string("1\r")});
        console::start(answers, answers);
        try {
            tracer::run_dialogue(run_);
        } catch (const console::process_ended&) {
            ADD_FAILURE() << "the run ended early";
        }
    }

    documents::page_facts page() const { return documents::page_of(run_, "seltrace --count=3", record_.steps()); }
    const console::recorded_run& shown() const { return record_.recorded(); }

    const texts::language words_ = accented();
    tracer::run run_;
    decorators::record_backend record_{80};
};

TEST_F(accented_words, reach_the_run_and_its_worksheet_as_utf8)
{
    struct written {
        const char* what;
        std::string document;
        std::vector<std::string_view> words;
    };
    const std::string_view asks = "\xc2\xbf"
                                  "Cu\xc3\xa1ntos valores";
    const std::string_view data = "Datos espa\xc3\xb1oles";
    const std::string_view run_label = "Ejecuci\xc3\xb3n";
    const std::string_view task = "Escribe aqu\xc3\xad el resultado";
    const std::string_view title = "Pr\xc3\xa1"
                                   "ctica";
    const written cases[] = {
        {"html",
         documents::render(record_.rows(), record_.fill_attr(), documents::output_format::html, page()),
         {asks, data, run_label}},
        {"text",
         documents::render(record_.rows(), record_.fill_attr(), documents::output_format::text, page()),
         {asks}},
        {"ansi",
         documents::render(record_.rows(), record_.fill_attr(), documents::output_format::ansi, page()),
         {asks}},
        {"worksheet html",
         documents::render_worksheet(shown(), record_.fill_attr(), documents::output_format::html, page(), words_),
         {title, task, data, run_label}},
        {"worksheet text",
         documents::render_worksheet(shown(), record_.fill_attr(), documents::output_format::text, page(), words_),
         {title, task}},
    };
    for (const written& c : cases) {
        EXPECT_TRUE(valid_utf8(c.document)) << c.what;
        for (const std::string_view w : c.words) {
            EXPECT_NE(c.document.find(w), std::string::npos) << c.what << " lacks " << w;
        }
    }
}

TEST_F(accented_words, reach_the_record_and_the_summary_as_utf8)
{
    quiz::attempt done;
    // A question as the status line asks it, a table's word with its values.
    done.answers.push_back({3, quiz::ask::partner, "\x90l D[1] = 70 :", 2, 3, false, quiz::slip::off_by_one});
    done.sc = {.right = 0, .answered = 1, .asked = 4};
    classroom::practice_record r = documents::record_of({"Ani", "en", {}}, run_, done, 30);
    ASSERT_EQ(r.questions.size(), 1u);
    EXPECT_EQ(r.questions[0].asked, "\xc3\x89l D[1] = 70 :");

    classroom::summary_builder b;
    b.add(r);
    const std::string page = documents::summary_page(b.result(), words_);
    const std::string text = classroom::summary_text(b.result(), words_);
    for (const std::string& document : {page, text}) {
        EXPECT_TRUE(valid_utf8(document));
        EXPECT_NE(document.find("Resumen del a\xc3\xb1o"), std::string::npos);
        EXPECT_NE(document.find("\xc3\x89l cont\xc3\xb3 uno de m\xc3\xa1s"), std::string::npos);
        EXPECT_NE(document.find("dijo \xc3\xa9sta"), std::string::npos);
    }
}

}  // namespace
