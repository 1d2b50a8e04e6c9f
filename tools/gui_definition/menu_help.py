"""The Help menu: the help pages, the maker's web pages, the start page, the
feedback form and the about box. Help topics and web pages are values of
the help command property (100506)."""
from .entries import HELP_COMMAND

ACTIONS = {
    500357: ("Feedback", "Send &Feedback...", "Writes a report or a wish to the makers of the program"),
    500338: ("About", "&About Zantrel...", "Shows the program's version and its makers"),
}

# (command value, name, caption, hint, group)
HELP_COMMANDS = [
    (10, "HelpTopics", "&Help Topics", "Opens the program's help", 1),
    (11, "Tutorials", "&Tutorials", "Opens the step-by-step lessons", 1),
    (20, "WebFaq", "&Frequently Asked Questions", "Opens the makers' answers to common questions on the web", 2),
    (21, "WebSupport", "&Support Web Page", "Opens the makers' support pages on the web", 2),
    (22, "WebForums", "User F&orums", "Opens the users' forums on the web", 2),
    (23, "WebTechRequest", "Technical Support &Request...", "Asks the makers' technical support for help on the web", 3),
    (24, "WebServiceRequest", "&Customer Service Request...", "Writes to the makers' customer service on the web", 3),
]

MENU = (11800, "HelpMenu", "&Help", [
    ("v", 11801 + k, HELP_COMMAND, group, value, name, caption, hint)
    for k, (value, name, caption, hint, group) in enumerate(HELP_COMMANDS)
] + [
    ("a", 11810, 500312, 4),
    ("a", 11811, 500357, 5), ("a", 11812, 500338, 5),
])
