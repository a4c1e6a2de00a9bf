add_test([=[Layout.placeholder]=]  /work/main/build/bin/sign_tests [==[--gtest_filter=Layout.placeholder]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[Layout.placeholder]=]  PROPERTIES WORKING_DIRECTORY /work/main/build/tests SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==] ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==] TIMEOUT 600)
set(  sign_tests_TESTS Layout.placeholder)
