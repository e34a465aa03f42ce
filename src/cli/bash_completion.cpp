// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/bash_completion.h"

#include "cli/option_table.h"

namespace flarenwood::cli {

// One pass over the option table puts each name in the word list. An option with fixed choices
// also gets its own case arm of words. An option whose value is FILE joins the file pattern, and
// one with any other value joins the number pattern. An option that takes no value appears only in
// the word list.
std::string BashCompletion()
{
    std::string names, choices, files, numbers;
    for (const OptionRow& row : OptionTable()) {
        const std::string name(OptionName(row));
        names += names.empty() ? "" : " ";
        names += name;
        if (!row.choices.empty()) {
            choices += "        " + name + ") words='";
            for (std::size_t i = 0; i < row.choices.size(); ++i)
                choices += (i ? " " : "") + std::string(row.choices[i]);
            choices += "' ;;\n";
        }
        else if (row.value == "FILE")
            files += (files.empty() ? "" : "|") + name;
        else if (!row.value.empty())
            numbers += (numbers.empty() ? "" : "|") + name;
    }
    // bash splits "--format=cs" at the '=' into three words: the option is
    // then the word before the '=', and right after the '=' nothing is typed
    // yet.
    std::string s =
        "# bash completion for flarenwood-cli, written from its option table when it is built\n"
        "_flarenwood_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev='' words=''\n"
        "    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    if [[ $cur == = ]]; then\n"
        "        cur=''\n"
        "    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then\n"
        "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    fi\n"
        "    case $prev in\n" +
        choices;
    // An empty group is left out, since an empty pattern before ")" would break the case
    // statement.
    if (!files.empty())
        s += "        " + files + ")\n"
             "            compopt -o filenames 2>/dev/null\n"
             "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "            return ;;\n";
    // After an option that takes a number, COMPREPLY is emptied so nothing is offered.
    if (!numbers.empty())
        s += "        " + numbers + ")\n"
             "            COMPREPLY=()\n"
             "            return ;;\n";
    // The fallback arm offers every option name when the previous word is none of the options
    // above.
    s += "        *) words='" + names + "' ;;\n"
         "    esac\n"
         "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _flarenwood_cli flarenwood-cli\n";
    return s;
}

} // namespace flarenwood::cli
